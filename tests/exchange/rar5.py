"""Writes a RAR 5 archive in store mode (no compression) from the published
format, so that the tests have a RAR packet without a RAR writer.

    rar5.py ARCHIVE FILE...

Each file goes in under its bare name.
"""
import os
import struct
import sys
import zlib


def vint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def bloco(tipo, flags, campos, dados_tamanho=None):
    corpo = vint(tipo) + vint(flags)
    if dados_tamanho is not None:
        corpo += vint(dados_tamanho)
    corpo += campos
    cabeca = vint(len(corpo)) + corpo
    return struct.pack("<I", zlib.crc32(cabeca) & 0xFFFFFFFF) + cabeca


def main():
    saida = open(sys.argv[1], "wb")
    saida.write(b"Rar!\x1a\x07\x01\x00")
    saida.write(bloco(1, 0, vint(0)))  # main header, no archive flags
    for caminho in sys.argv[2:]:
        dados = open(caminho, "rb").read()
        nome = os.path.basename(caminho).encode("utf-8")
        campos = (vint(0x4)                      # file flags: data CRC32 present
                  + vint(len(dados))             # unpacked size
                  + vint(0o100644)               # attributes: a regular file
                  + struct.pack("<I", zlib.crc32(dados) & 0xFFFFFFFF)
                  + vint(0)                      # version 0, store
                  + vint(1)                      # host OS: Unix
                  + vint(len(nome)) + nome)
        saida.write(bloco(2, 0x2, campos, len(dados)))
        saida.write(dados)
    saida.write(bloco(5, 0, vint(0)))  # end of archive
    saida.close()


if __name__ == "__main__":
    main()
