#!/usr/bin/env python3
# Makes the files of this folder: things that are offered to the program as
# documents but are not, or no longer, documents. Run once; the files are kept.
import os, random, sqlite3, zipfile

here = os.path.dirname(os.path.abspath(__file__))
layout = os.path.join(here, '..', 'zt-layouts', 'oldest.sql')
rng = random.Random(16)


def path(name):
    p = os.path.join(here, name)
    for f in (p, p + '-journal'):
        if os.path.exists(f):
            os.remove(f)
    return p


def document(name):
    db = sqlite3.connect(path(name))
    for statement in open(layout, encoding='utf-8').read().split('\n\n'):
        lines = [l for l in statement.split('\n') if l and not l.startswith('--')]
        if lines:
            db.execute('\n'.join(lines))
    for i in range(3, 200):
        db.execute("insert into items (pg_id, type, left, top, width, height, src, layer) "
                   "values (1, 'text', 0, 0, 10, 10, ?, ?)", ('<p>%s</p>' % ('slovo ' * 80), i))
    db.commit()
    db.close()
    return os.path.join(here, name)


with open(path('random.zt'), 'wb') as f:
    f.write(bytes(rng.randrange(256) for _ in range(8192)))

with open(path('text.zt'), 'w', encoding='utf-8') as f:
    f.write('Příprava na hodinu\nŽáci si přinesou učebnici.\n' * 40)

with zipfile.ZipFile(path('archive.zt'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('title.zt', 'obsah\n' * 500)
    z.writestr('title.files/images/a.txt', 'a')

open(path('empty.zt'), 'wb').close()

foreign = sqlite3.connect(path('foreign.zt'))
foreign.execute('create table notes (id integer primary key, text text)')
foreign.execute("insert into notes (text) values ('nákup')")
foreign.commit()
foreign.close()

# A document of which one table is gone (the upgrade does not make it again).
partial = sqlite3.connect(document('partial.zt'))
partial.execute('drop table chapters')
partial.commit()
partial.execute('vacuum')
partial.close()

# A document cut short, as by a copy that broke off.
p = document('truncated.zt')
size = os.path.getsize(p)
with open(p, 'r+b') as f:
    f.truncate(size // 2)

# A document with one page in the middle overwritten.
p = document('damaged.zt')
size = os.path.getsize(p)
page = 4096
with open(p, 'r+b') as f:
    f.seek((size // page // 2) * page)
    f.write(bytes(rng.randrange(256) for _ in range(page)))
