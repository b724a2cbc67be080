#!/usr/bin/env python3
"""Writes the download area's sample files into devserver/data/downloads: a PDF of three pages
("guide.pdf"), an HTML package (a ZIP holding "index.html" and "logo.png", served as "lesson.ths"),
a single page ("page.html") and the pictures of the exercise package's questions ("chart.png",
"tip.png", and two pictures both named "mark.png" in "a/" and "b/"). Only the standard library.

    scripts/make_download_samples.py [folder]
"""
import io
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import render, solid  # noqa: E402


def pdf(pages):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    kids = []
    for text in pages:
        stream = f"BT /F1 24 Tf 72 720 Td ({text}) Tj ET"
        objects.append(f"<< /Length {len(stream)} >>\nstream\n{stream}\nendstream")
        content = len(objects)
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {content} 0 R "
                       f"/Resources << /Font << /F1 3 0 R >> >> >>")
        kids.append(f"{len(objects)} 0 R")
    objects[1] = f"<< /Type /Pages /Kids [{' '.join(kids)}] /Count {len(kids)} >>"
    out = io.BytesIO()
    out.write(b"%PDF-1.4\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(out.tell())
        out.write(f"{n} 0 obj\n{body}\nendobj\n".encode())
    xref = out.tell()
    out.write(f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode())
    for offset in offsets:
        out.write(f"{offset:010d} 00000 n \n".encode())
    out.write(f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode())
    return out.getvalue()


def package(logo):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("index.html", "<html><head><meta charset=\"utf-8\"><title>安全用电</title></head>"
                                 "<body><h1>安全用电</h1><img src=\"logo.png\"><p>离线课件示例。</p></body></html>")
        z.writestr("logo.png", logo)
    return out.getvalue()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "devserver", "data", "downloads")
    for sub in ("a", "b"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    files = {
        "guide.pdf": pdf(["Safety guide page 1", "Safety guide page 2", "Safety guide page 3"]),
        "lesson.ths": package(render((32, 32), solid((0x39, 0xA5, 0xEC)), 1)),
        "page.html": "<html><head><meta charset=\"utf-8\"></head><body><h1>用电常识</h1><p>单页课件。</p></body></html>".encode(),
        "chart.png": render((40, 24), solid((0x42, 0xB2, 0x55)), 1),
        "tip.png": render((24, 24), solid((0xFF, 0x9B, 0x29)), 1),
        "a/mark.png": render((16, 16), solid((0xE2, 0x3E, 0x2B)), 1),
        "b/mark.png": render((16, 16), solid((0x39, 0xA5, 0xEC)), 1),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    print(f"{len(files)} files written to {os.path.normpath(folder)}")


if __name__ == "__main__":
    main()
