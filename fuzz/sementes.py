#!/usr/bin/env python3
"""Writes the seeds of each fuzz target into PASTA/<target>/, from the example files and
the input files of the tests (examples/, tests/fixtures/, tests/e2e/*/):
- fuzz_leitura_linha: each distinct line;
- fuzz_bloco: each file's lines of each block, after the byte that chooses the block;
- fuzz_unificacao: each case's headquarters file and its branches, each after the
  separator line.
Usage: sementes.py RAIZ_DO_PROJETO PASTA"""

import hashlib
import pathlib
import sys

BLOCOS = "0ACDFIMP1"  # in the order of fuzz_bloco's table: byte value modulo 9
SEPARADOR = b"\n--filial--\n"


def grava(pasta: pathlib.Path, conteudo: bytes) -> None:
    pasta.mkdir(parents=True, exist_ok=True)
    (pasta / hashlib.sha1(conteudo).hexdigest()).write_bytes(conteudo)


def linhas(arquivo: pathlib.Path) -> list[bytes]:
    return [l for l in arquivo.read_bytes().replace(b"\r\n", b"\n").split(b"\n") if l]


def main() -> None:
    raiz, pasta = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    casos = [raiz / "examples", *sorted((raiz / "tests/fixtures").glob("**/")), *sorted((raiz / "tests/e2e").glob("*/"))]
    for caso in casos:
        matriz = caso / "matriz.txt"
        filiais = sorted(caso.glob("filial*.txt"))
        for arquivo in [matriz, *filiais]:
            if not arquivo.is_file():
                continue
            todas = linhas(arquivo)
            for linha in todas:
                grava(pasta / "fuzz_leitura_linha", linha)
            for indice, bloco in enumerate(BLOCOS):
                # Block 0's lines after the header, which the target writes itself.
                doBloco = [l for l in todas if l[1:2] == bloco.encode() and not l.startswith(b"|0000|")]
                if doBloco:
                    grava(pasta / "fuzz_bloco", bytes([indice]) + b"\r\n".join(doBloco) + b"\r\n")
        if matriz.is_file():
            partes = [matriz.read_bytes()] + [f.read_bytes() for f in filiais if f.is_file()]
            grava(pasta / "fuzz_unificacao", SEPARADOR.join(partes))


if __name__ == "__main__":
    main()
