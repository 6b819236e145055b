#!/usr/bin/env python3
"""Turns Dravik's PNG pictures into what a Windows resource script takes.

    images.py ico OUT.ico IN.png...     an icon with one PNG entry per size
    images.py bmp OUT.bmp IN.png R G B  a 24-bit bitmap, transparency laid
                                        over the colour R G B

Standard library only, so the Windows build needs nothing beyond Python.
"""

import struct
import sys
import zlib


def read_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        yield kind, data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def png_size(data):
    return struct.unpack(">II", data[16:24])


def decode_png(data):
    """Width, height and rows of (r, g, b, a) tuples of an 8-bit,
    non-interlaced PNG (grey, RGB, palette, grey with alpha or RGBA)."""
    header, idat, palette, alpha = None, b"", [], b""
    for kind, body in read_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0:
        raise ValueError("only 8-bit non-interlaced PNG files are supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + near) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            v = line[x * channels : (x + 1) * channels]
            if colour == 0:
                pixels.append((v[0], v[0], v[0], 255))
            elif colour == 2:
                pixels.append((v[0], v[1], v[2], 255))
            elif colour == 3:
                a = alpha[v[0]] if v[0] < len(alpha) else 255
                pixels.append(palette[v[0]] + (a,))
            elif colour == 4:
                pixels.append((v[0], v[0], v[0], v[1]))
            else:
                pixels.append(tuple(v))
        rows.append(pixels)
    return width, height, rows


def make_ico(out, inputs):
    images = [open(name, "rb").read() for name in inputs]
    entries, offset = b"", 6 + 16 * len(images)
    for image in images:
        width, height = png_size(image)
        # A size of 256 is written as 0.
        entries += struct.pack(
            "<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), offset
        )
        offset += len(image)
    with open(out, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))


def make_bmp(out, source, background):
    width, height, rows = decode_png(open(source, "rb").read())
    pad = (4 - width * 3 % 4) % 4
    body = bytearray()
    for pixels in reversed(rows):  # bottom-up
        for r, g, b, a in pixels:
            mix = [(c * a + back * (255 - a) + 127) // 255 for c, back in zip((r, g, b), background)]
            body += bytes((mix[2], mix[1], mix[0]))
        body += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    with open(out, "wb") as f:
        f.write(header + info + body)


def main(args):
    if len(args) >= 3 and args[0] == "ico":
        make_ico(args[1], args[2:])
    elif len(args) == 6 and args[0] == "bmp":
        make_bmp(args[1], args[2], tuple(int(v) for v in args[3:6]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
