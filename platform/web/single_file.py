#!/usr/bin/env python3
"""Makes one self-contained page of Emscripten's page, script and WebAssembly: the script inline, and the
WebAssembly inside it compressed (raw deflate, in a base64 data: URL), which the browser decodes and
inflates itself (fetch, DecompressionStream) and hands to Emscripten through Module.instantiateWasm. Half
the bytes of Emscripten's own single file (the WebAssembly in plain base64), so that the page is parsed
sooner and travels smaller.

Usage: single_file.py PAGE.html PAGE.js PAGE.wasm OUT.html
"""

import base64
import re
import sys
import zlib

LOADER = """var Module = {instantiateWasm: function (imports, done) {
  fetch('data:application/octet-stream;base64,%s').then(function (packed) {
    // Compiled as it is inflated.
    var wasm = packed.body.pipeThrough(new DecompressionStream('deflate-raw'));
    return WebAssembly.instantiateStreaming(new Response(wasm, {headers: {'Content-Type': 'application/wasm'}}),
                                            imports);
  }).then(function (result) { done(result.instance); }, function (error) {
    var note = document.querySelector('.qm-loading-note');
    if (note) note.textContent = 'Quillmark cannot start in this browser: ' + error;
  });
  return {};
}};"""


def main(page_path, script_path, wasm_path, out_path):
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
    inline = "<script>" + LOADER % packed + "</script>\n<script>" + script.replace("</script", "<\\/script") + "</script>"
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(tag.sub(lambda _: inline, page))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
