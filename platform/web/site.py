#!/usr/bin/env python3
"""Makes the hosted site of the page: a folder for any static web host, from which a phone can install the
page as an app, open it with no network after one visit, and share a report to it.

- index.html: the page itself, with the manifest, the theme colour and the service worker's registration;
- manifest.webmanifest: the app's name, standalone display, theme colour (the dialog's title bar), icons
  and share target (a GET of index.html with text, title and url, which the page reads as Quick's paste);
- icon-192.png, icon-512.png and icon-maskable-512.png: the program icon, drawn larger pixel for pixel;
- service-worker.js: keeps these files, and serves them first, so that the page opens offline. Its cache
  is named by the version and the files' contents, so a new build installs a new worker, which drops the
  old cache and serves the new page from the next visit on.

Usage: site.py PAGE.html FRAME.json VERSION OUT_FOLDER
"""

import base64
import hashlib
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from single_file import png  # noqa: E402

NAME = "Quillmark"
DESCRIPTION = "Turns a Veloria province report on the clipboard into a short summary of its military strength."

WORKER = """// Quillmark's service worker: keeps the site's files, and answers from them first, so that the page
// opens with no network after one visit. A new build has a new cache name, so the browser installs the new
// worker beside the old one; it takes over at once and drops the old cache.
'use strict';
var CACHE = %(cache)s;
var FILES = %(files)s;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own cache, which may still hold the files of the version before.
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('quillmark-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  // The page opened with a shared text (?text=...) is the same page.
  var navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: navigation}).then(function (kept) { return kept || fetch(request); });
  }));
});
"""

REGISTER = """<script>
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  // After the page's own start, which it need not share with the worker's first download of the site.
  addEventListener('load', function () {
    navigator.serviceWorker.register('service-worker.js').catch(function () { /* the page works without */ });
  });
}
</script>
"""


def scaled(icon, scale, size, background=None):
    """The icon's pixels, each a square of scale pixels, centred on a size x size image."""
    width, height = icon["width"], icon["height"]
    pixels = base64.b64decode(icon["rgba"])
    fill = bytes(background) + b"\xff" if background else b"\0\0\0\0"
    image = bytearray(fill * (size * size))
    left, top = (size - width * scale) // 2, (size - height * scale) // 2
    for y in range(height * scale):
        row = (top + y) * size
        for x in range(width * scale):
            source = ((y // scale) * width + x // scale) * 4
            if pixels[source + 3]:
                image[(row + left + x) * 4:(row + left + x) * 4 + 4] = pixels[source:source + 4]
    return png(size, size, bytes(image))


def colour(page, name):
    found = re.search(r"--%s:\s*(#[0-9a-fA-F]{6})" % name, page)
    if not found:
        sys.exit(f"site.py: the page's style sheet has no colour --{name}")
    return found.group(1)


def main(page_path, frame_path, version, out):
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(frame_path, encoding="utf-8") as f:
        icon = json.load(f)["icons"]["page"]
    theme, face = colour(page, "bar"), colour(page, "face")
    os.makedirs(out, exist_ok=True)
    files = {
        # 32 x 32 pixels: 6 and 16 times; the maskable one 9 times on the dialog's face, inside the circle
        # of 80% that a launcher's mask keeps.
        "icon-192.png": scaled(icon, 6, 192),
        "icon-512.png": scaled(icon, 16, 512),
        "icon-maskable-512.png": scaled(icon, 9, 512, bytes.fromhex(face[1:])),
    }
    manifest = {
        "name": NAME, "short_name": NAME, "description": DESCRIPTION, "id": "./", "start_url": "./",
        "scope": "./", "display": "standalone", "theme_color": theme, "background_color": face,
        "icons": [{"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
                  {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
                  {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
        "share_target": {"action": "index.html", "method": "GET", "enctype": "application/x-www-form-urlencoded",
                         "params": {"title": "title", "text": "text", "url": "url"}},
    }
    files["manifest.webmanifest"] = (json.dumps(manifest, indent=2) + "\n").encode("utf-8")
    head = (f'<link rel="manifest" href="manifest.webmanifest">\n<meta name="theme-color" content="{theme}">\n'
            '<link rel="apple-touch-icon" href="icon-192.png">\n</head>')
    if "</head>" not in page or "</body>" not in page:
        sys.exit(f"{page_path}: no head or body to add the site's links to")
    before, _, after = page.replace("</head>", head, 1).rpartition("</body>")
    files["index.html"] = (before + REGISTER + "</body>" + after).encode("utf-8")
    digest = hashlib.sha256(b"".join(files[name] for name in sorted(files))).hexdigest()[:12]
    cached = ["./"] + sorted(files)
    files["service-worker.js"] = (WORKER % {"cache": json.dumps(f"quillmark-{version}-{digest}"),
                                            "files": json.dumps(cached)}).encode("utf-8")
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
