-- A layout of a later version, as an upgrade that stopped partway leaves it too:
-- documents and items with their own time columns and the time-stamping triggers
-- they had then, users, image maps, item groups and questions in their oldest
-- forms, categories present, and no photo albums, page previews, preferences,
-- letter coordinates or answers. Statements are separated by blank lines.

CREATE TABLE documents (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    dbl_pg INTEGER NOT NULL default 0,
    width INTEGER NOT NULL,
    height INTEGER NOT NULL,
    txt2img INTEGER NOT NULL default 0,
    desc TEXT,
    start_page INTEGER NOT NULL default 1,
    created_by TEXT,
    styles TEXT,
    assoc_zt_file TEXT,
    created_on TEXT,
    updated_on TEXT
)

CREATE TRIGGER documents_upd_trig AFTER UPDATE ON documents
BEGIN
update documents SET updated_on = datetime('now') WHERE id = NEW.id;
END

CREATE TRIGGER documents_ins_trig AFTER INSERT ON documents
BEGIN
update documents SET created_on = datetime('now') WHERE id = NEW.id;
END

CREATE TABLE pages (
    id INTEGER PRIMARY KEY,
    ord INTEGER NOT NULL,
    doc_id INTEGER NOT NULL,
    grid_type INTEGER,
    exc INTEGER NOT NULL default 0,
    name TEXT,
    master_id INTEGER,
    hidden INTEGER NOT NULL default 0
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
    name TEXT,
    brush_color TEXT,
    pen_color TEXT,
    pen_width INTEGER,
    locked_by TEXT,
    script TEXT,
    deactivated INTEGER NOT NULL default 0,
    ignore_move INTEGER NOT NULL default 0,
    hidden INTEGER NOT NULL default 0,
    group_id INTEGER,
    album_id INTEGER,
    created_by TEXT,
    angle INTEGER NOT NULL default 0,
    href TEXT,
    created_on TEXT,
    updated_on TEXT
)

CREATE TRIGGER items_upd_trig AFTER UPDATE ON items
BEGIN
update items SET updated_on = datetime('now') WHERE id = NEW.id;
END

CREATE TRIGGER items_ins_trig AFTER INSERT ON items
BEGIN
update items SET created_on = datetime('now') WHERE id = NEW.id;
END

CREATE TABLE chapters (
    id INTEGER PRIMARY KEY,
    parent_id INTEGER,
    desc TEXT,
    show_in_panel INTEGER NOT NULL default 1
)

CREATE TABLE categories (
    id INTEGER PRIMARY KEY,
    name TEXT
)

CREATE TABLE users (
    login TEXT PRIMARY KEY,
    passwd TEXT NOT NULL,
    color TEXT NOT NULL,
    avatar TEXT
)

CREATE TABLE image_maps (
    id INTEGER PRIMARY KEY,
    image_id INTEGER,
    region TEXT,
    action_id INTEGER,
    action_type INTEGER NOT NULL default 0,
    action_group INTEGER NOT NULL default 0
)

CREATE TABLE item_groups (
    id INTEGER PRIMARY KEY,
    name TEXT
)

CREATE TABLE questions (
    id INTEGER PRIMARY KEY,
    text TEXT,
    item_id INTEGER,
    created_by TEXT,
    created_on TEXT,
    updated_on TEXT
)

insert into documents (id, name, dbl_pg, width, height, styles) values (1, 'Matematika 3', 0, 1280, 800, 'body { }')

insert into pages (id, ord, doc_id, name) values (1, 1, 1, 'Úvod')

insert into items (id, pg_id, type, left, top, width, height, src, layer, created_by, group_id)
values (1, 1, 'rect', 5, 5, 100, 50, NULL, 1, 'ucitel', 1)

insert into chapters (id, parent_id, desc) values (1, NULL, 'root')

insert into categories (id, name) values (1, 'Výklad')

insert into users (login, passwd, color, avatar) values ('novak', 'd41d8cd98f00b204e9800998ecf8427e', '#ff00ff00', 'avatar.png')

insert into image_maps (id, image_id, region, action_id) values (1, 1, '0,0;10,0;10,10', 3)

insert into item_groups (id, name) values (1, 'skupina')

insert into questions (id, text, item_id) values (1, 'Kolik je 2 + 2?', 1)
