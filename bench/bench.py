#!/usr/bin/env python3
"""Benchmark of the command line on large inputs: MB/s, lines/s and peak memory,
beside `wc -l` over the same files (the floor no reader beats). The consolidated
file is compared with a reference digest, so a speed-up cannot change the result;
--atualiza records the current output as the reference."""

import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(AQUI)


def roda(comando):
    """Runs the command; answers its time and its own peak resident memory in MB.
    The peak comes from GNU time, which runs nothing else: the rusage of a child of
    this script would start from the script's own size, and RUSAGE_CHILDREN is the
    peak of every child it ran (the compiler of the build included)."""
    with tempfile.NamedTemporaryFile("r") as relatorio:
        inicio = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", relatorio.name] + comando, check=True,
                       stdout=subprocess.DEVNULL)
        tempo = time.perf_counter() - inicio
        return tempo, int(relatorio.read().split()[-1]) / 1024


def main():
    argumentos = argparse.ArgumentParser(description=__doc__)
    argumentos.add_argument("--filiais", type=int, default=3)
    argumentos.add_argument("--notas", type=int, default=100000)
    argumentos.add_argument("--itens", type=int, default=4)
    argumentos.add_argument("--atualiza", action="store_true")
    a = argumentos.parse_args()

    build = os.path.join(RAIZ, "build-bench")
    subprocess.run(["cmake", "-S", RAIZ, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVANTREL_TESTS=OFF",
                    "-DVANTREL_WINDOW=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", str(os.cpu_count()), "--target", "vantrel-sped-cli"],
                   check=True, stdout=subprocess.DEVNULL)

    dados = os.path.join(build, f"dados-{a.filiais}-{a.notas}-{a.itens}")
    if not os.path.exists(os.path.join(dados, "matriz.txt")):
        subprocess.run([sys.executable, os.path.join(AQUI, "gera_entradas.py"), dados, "--filiais", str(a.filiais),
                        "--notas", str(a.notas), "--itens", str(a.itens)], check=True)
    entradas = [os.path.join(dados, "matriz.txt")] + [os.path.join(dados, f"filial{n}.txt")
                                                      for n in range(1, a.filiais + 1)]
    tamanho = sum(os.path.getsize(e) for e in entradas)
    linhas = sum(1 for e in entradas for _ in open(e, "rb"))

    saida = os.path.join(build, "consolidado.txt")
    comando = [os.path.join(build, "cli", "vantrel-sped-cli"), "--matriz", entradas[0]]
    for filial in entradas[1:]:
        comando += ["--filial", filial]
    comando += ["--saida", saida]

    piso = min(roda(["wc", "-l"] + entradas)[0] for _ in range(3))
    execucoes = [roda(comando) for _ in range(3)]
    tempo = min(t for t, _ in execucoes)
    pico = max(m for _, m in execucoes)

    mb = tamanho / 1e6
    print(f"entrada: {len(entradas)} arquivos, {mb:.1f} MB, {linhas} linhas")
    print(f"vantrel-sped-cli: {tempo:.2f} s, {mb / tempo:.1f} MB/s, {linhas / tempo / 1e6:.2f} M linhas/s, "
          f"pico de memória {pico:.0f} MB")
    print(f"wc -l:            {piso:.2f} s, {mb / piso:.1f} MB/s")

    digest = hashlib.sha256(open(saida, "rb").read()).hexdigest()
    referencia = os.path.join(AQUI, f"referencia-{a.filiais}-{a.notas}-{a.itens}.sha256")
    if a.atualiza or not os.path.exists(referencia):
        open(referencia, "w").write(digest + "\n")
        print(f"referência gravada: {os.path.basename(referencia)}")
    elif open(referencia).read().strip() != digest:
        print("ERRO: o arquivo consolidado difere da referência", file=sys.stderr)
        sys.exit(1)
    else:
        print("saída igual à referência")


if __name__ == "__main__":
    main()
