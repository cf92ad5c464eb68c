-- The oldest document layout: only the columns that no upgrade statement adds.
-- Statements are separated by blank lines.

CREATE TABLE documents (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    dbl_pg INTEGER NOT NULL default 0,
    width INTEGER NOT NULL,
    height INTEGER NOT NULL
)

CREATE TABLE pages (
    id INTEGER PRIMARY KEY,
    ord INTEGER NOT NULL,
    doc_id INTEGER NOT NULL
)

CREATE TABLE items (
    id INTEGER PRIMARY KEY,
    pg_id INTEGER NOT NULL,
    type TEXT NOT NULL,
    left INTEGER NOT NULL,
    top INTEGER NOT NULL,
    width INTEGER NOT NULL,
    height INTEGER NOT NULL,
    src TEXT,
    prev_img TEXT,
    layer INTEGER NOT NULL,
    name TEXT
)

CREATE TABLE chapters (
    id INTEGER PRIMARY KEY,
    parent_id INTEGER,
    desc TEXT
)

insert into documents (id, name, dbl_pg, width, height) values (1, 'Slabikář', 1, 1024, 768)

insert into pages (id, ord, doc_id) values (1, 1, 1)

insert into pages (id, ord, doc_id) values (2, 2, 1)

insert into items (id, pg_id, type, left, top, width, height, src, prev_img, layer, name)
values (1, 1, 'text', 10, 20, 300, 40, '<p>Ahoj</p>', NULL, 1, 'nadpis')

insert into items (id, pg_id, type, left, top, width, height, src, prev_img, layer, name)
values (2, 2, 'image', 0, 0, 640, 480, 'images/a.png', 'images/a_prev.png', 2, NULL)

insert into chapters (id, parent_id, desc) values (1, NULL, 'root')

insert into chapters (id, parent_id, desc) values (2, 1, 'První kapitola')
