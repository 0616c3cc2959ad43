"""Finishes the web site once all its files are in place (the last step of web/CMakeLists.txt).

  finish_site.py SITE_DIR WORKER_TEMPLATE SITE_FILE...

Writes the service worker into SITE_DIR from its template, with the list of the site's files to
keep for offline use and a hash of all their bytes (the name of this build's cache); then beside
every text file, the worker too, a brotli (.br) and a gzip (.gz) copy for tools/serve-web to send
to browsers that take them; and removes whatever else is in SITE_DIR, left there by older builds.
"""

import gzip
import hashlib
import json
import sys
from pathlib import Path

import brotli

COMPRESSED = {'.html', '.js', '.css', '.webmanifest', '.json', '.svg'}


def content_hash(site, names):
    digest = hashlib.sha256()
    for name in names:
        data = (site / name).read_bytes()
        digest.update(b'%s\0%d\0' % (name.encode(), len(data)) + data)
    return digest.hexdigest()[:16]


def main(site_dir, template, *files):
    site = Path(site_dir).resolve()
    names = sorted(Path(file).resolve().relative_to(site).as_posix() for file in files)
    worker = Path(template).name
    text = Path(template).read_text()
    text = text.replace('@CONTENT_HASH@', content_hash(site, names))
    text = text.replace('@SITE_FILES@', json.dumps(['./'] + names))
    (site / worker).write_text(text)

    keep = set(names + [worker])
    for name in sorted(keep):
        if Path(name).suffix not in COMPRESSED:
            continue
        data = (site / name).read_bytes()
        (site / (name + '.br')).write_bytes(brotli.compress(data, quality=11))
        # mtime 0 and no file name in the header: the same bytes for the same file every time.
        (site / (name + '.gz')).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
        keep |= {name + '.br', name + '.gz'}
    for path in site.rglob('*'):
        if path.is_file() and path.relative_to(site).as_posix() not in keep:
            path.unlink()


if __name__ == '__main__':
    main(*sys.argv[1:])
