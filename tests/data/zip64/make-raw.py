# Writes the zip64 fixtures whose records are laid out by hand: python3 make-raw.py
import struct, zlib, sys
M=0xFFFFFFFF
def entry(name, data, method=8):
    comp = zlib.compressobj(9, zlib.DEFLATED, -15)
    c = (comp.compress(data)+comp.flush()) if method==8 else data
    return name.encode(), data, c, zlib.crc32(data), method
def build(path, entries, layout):
    """layout: which sizes/offset the central record marks, what the local header holds."""
    out=b''; central=b''
    for name,data,c,crc,method in entries:
        off=len(out)
        # local header
        lmark=layout.get('local_marks',())
        lu = M if 'u' in lmark else len(data)
        lc = M if 'c' in lmark else len(c)
        lextra=b''
        lf = layout.get('local_fields')
        if lf is not None:
            body=b''.join(struct.pack('<Q', {'u':len(data),'c':len(c)}[f]) for f in lf)
            lextra=struct.pack('<HH',1,len(body))+body
        out+=struct.pack('<IHHHHHIIIHH',0x04034b50,45,0,method,0,0x21,crc,lc,lu,len(name),len(lextra))+name+lextra+c
        cmark=layout.get('central_marks',('u','c'))
        cu = M if 'u' in cmark else len(data)
        cc = M if 'c' in cmark else len(c)
        co = M if 'o' in cmark else off
        body=b''
        for f,v in (('u',len(data)),('c',len(c)),('o',off)):
            if f in cmark: body+=struct.pack('<Q',v)
        cextra=struct.pack('<HH',1,len(body))+body if body else b''
        central+=struct.pack('<IHHHHHHIIIHHHHHII',0x02014b50,0x031e,45,0,method,0,0x21,crc,cc,cu,len(name),len(cextra),0,0,0,0o100644<<16,co)+name+cextra
    cdoff=len(out); out+=central
    n=len(entries)
    z64eocd=len(out)
    out+=struct.pack('<IQHHIIQQQQ',0x06064b50,44,45,45,0,0,n,n,len(central),cdoff)
    out+=struct.pack('<IIQI',0x07064b50,0,z64eocd,1)
    out+=struct.pack('<IHHHHIIH',0x06054b50,0,0,n,n,len(central),cdoff,0)
    open(path,'wb').write(out)
texts=[entry('p/a.txt',b'hello zip64\n'), entry('p/sub/b.txt',b'second entry '*10, 0)]
build('local-sizes.zip',texts,{'local_fields':('u','c')})
build('local-plain.zip',texts,{})
build('offset-in-extra.zip',texts,{'central_marks':('u','c','o'),'local_marks':('u','c'),'local_fields':('u','c')})
build('uncompressed-only.zip',texts,{'central_marks':('u',),'local_marks':('u',),'local_fields':('u',)})
