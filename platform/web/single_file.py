#!/usr/bin/env python3
"""Makes one self-contained page of Emscripten's page, script and WebAssembly: the script inline, and the
WebAssembly inside it compressed (raw deflate, in a base64 data: URL), which the browser decodes and
inflates itself (fetch, DecompressionStream) and hands to Emscripten through Module.instantiateWasm. Half
the bytes of Emscripten's own single file (the WebAssembly in plain base64), so that the page is parsed
sooner and travels smaller.

With FRAME.json (what record_first_frame.js recorded) the page also gets its first frame, and the program
icon as its own icon from the start, so that a browser asks no server for one.

Usage: single_file.py PAGE.html PAGE.js PAGE.wasm OUT.html [FRAME.json]
"""

import base64
import json
import re
import struct
import sys
import zlib

LOADER = """var Module = (function () {
  // Compiled as it is inflated, from the moment this first script runs: beside the rest of the page's start
  // rather than after it.
  var compiled = fetch('data:application/octet-stream;base64,%s').then(function (packed) {
    var wasm = packed.body.pipeThrough(new DecompressionStream('deflate-raw'));
    return WebAssembly.compileStreaming(new Response(wasm, {headers: {'Content-Type': 'application/wasm'}}));
  });
  return {instantiateWasm: function (imports, done) {
    compiled.then(function (module) { return WebAssembly.instantiate(module, imports); }).then(done, function (error) {
      var note = document.querySelector('.qm-loading-note');
      if (note) note.textContent = 'Quillmark cannot start in this browser: ' + error;
    });
    return {};
  }};
})();"""


def png(width, height, rgba):
    """A PNG file of RGBA pixels, row by row from the top."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    stride = width * 4
    rows = b"".join(b"\0" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon_png(icon):
    """A recorded icon ({width, height, rgba in base64}) as a PNG data: URL."""
    data = png(icon["width"], icon["height"], base64.b64decode(icon["rgba"]))
    return "data:image/png;base64," + base64.b64encode(data).decode("ascii")


def script_text(text):
    return text.replace("</script", "<\\/script")


def main(page_path, script_path, wasm_path, out_path, frame_path=None):
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(wasm_path, "rb") as f:
        wasm = f.read()
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = base64.b64encode(deflate.compress(wasm) + deflate.flush()).decode("ascii")
    tag = re.compile(r'<script[^>]*\bsrc="[^"]*\.js"[^>]*></script>')
    if len(tag.findall(page)) != 1:
        sys.exit(f"{page_path}: no single script tag to replace")
    inline = "<script>" + LOADER % packed + "</script>\n<script>" + script_text(script) + "</script>"
    if frame_path:
        with open(frame_path, encoding="utf-8") as f:
            frame = json.load(f)
        icons = frame.pop("icons")
        frame["icons"] = {"title": icon_png(icons["title"])}
        page = page.replace("</head>", f'<link rel="icon" href="{icon_png(icons["page"])}">\n</head>', 1)
        recorded = json.dumps(frame, ensure_ascii=False, separators=(",", ":"))
        inline = "<script>var qmFirstFrame = " + script_text(recorded) + ";</script>\n" + inline
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(tag.sub(lambda _: inline, page))


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    main(*sys.argv[1:])
