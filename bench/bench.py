#!/usr/bin/env python3
"""Benchmark of the command line on large generated inputs (a headquarters file and
--filiais branch files, every block, --tamanho-mb MiB in all), in each of two profiles
of lines: in the layout's own form ("leiaute", what the validator writes back) and as
ERPs write them ("erp": amounts without ",00", zeros as "0", rates without their
trailing zeros, one file with LF line ends; about a third of the lines change when
written). It builds the command as scripts/run does (scripts/release: in Release, from a
profile of its own runs on smaller inputs of the same generator), generates each
profile's inputs once (and a set of twice the size), kept under build-bench/ and made
again only when the generator changes, reads them into the page cache, then times three
rounds of `wc -l`, `cat` of the inputs into a new file (the copy floor: every input
read, as many bytes written) and vantrel-sped-cli writing a new file, in turns, over
each set. It prints the medians, MB/s, lines/s, the command's own peak memory (the
median of its runs' peaks, each printed beside it) and, for each profile, the targets
with their ratios: at most 10 times `wc -l` and 4 times the copy, a peak of at most a
quarter of the input, and twice the input in at most 2.1 times as long with a peak at
most 1.2 times as high. The consolidated files are compared with the digests recorded in
bench/referencia-PERFIL-FILIAIS-TAMANHO.sha256, so a speed-up cannot change the result;
--atualiza records the current outputs as the references."""

import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(AQUI)
BUILD = os.path.join(RAIZ, "build-bench")
GERADOR = os.path.join(AQUI, "gera_entradas.py")
RODADAS = 3
PERFIS = ["leiaute", "erp"]

# (name, limit): each target holds when its ratio is at most the limit.
ALVOS = [("tempo / wc -l", 10), ("tempo / cópia", 4), ("pico de memória / entrada", 0.25),
         ("tempo do dobro / tempo", 2.1), ("pico do dobro / pico", 1.2)]


def roda(comando, saida=subprocess.DEVNULL):
    """Runs the command; answers its time and its own peak resident memory in MB. The
    peak comes from GNU time, which runs nothing else: the rusage of a child of this
    script would start from the script's own size, and RUSAGE_CHILDREN is the peak of
    every child it ran (the compiler of the build included)."""
    with tempfile.NamedTemporaryFile("r") as relatorio:
        inicio = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", relatorio.name] + comando, check=True, stdout=saida)
        tempo = time.perf_counter() - inicio
        return tempo, int(relatorio.read().split()[-1]) * 1024 / 1e6


def digest(caminho):
    h = hashlib.sha256()
    with open(caminho, "rb") as f:
        while bloco := f.read(1 << 24):
            h.update(bloco)
    return h.hexdigest()


def remove(caminho):
    if os.path.exists(caminho):
        os.remove(caminho)


class Conjunto:
    """One set of generated inputs: its profile, its folder, its files and their size."""

    def __init__(self, perfil, filiais, tamanho_mb):
        self.perfil = perfil
        self.nome = f"{perfil}-{filiais}-{tamanho_mb:g}"
        self.pasta = os.path.join(BUILD, f"dados-{self.nome}")
        self.arquivos = [os.path.join(self.pasta, "matriz.txt")] + [
            os.path.join(self.pasta, f"filial{n}.txt") for n in range(1, filiais + 1)]
        self.argumentos = ["--filiais", str(filiais), "--tamanho-mb", f"{tamanho_mb:g}", "--perfil", perfil]
        self.referencia = os.path.join(AQUI, f"referencia-{self.nome}.sha256")

    def gera(self):
        """Generates the files unless they were generated with this very generator and
        these arguments."""
        with open(GERADOR, "rb") as f:
            carimbo = hashlib.sha256(f.read() + " ".join(self.argumentos).encode()).hexdigest()
        marca = os.path.join(self.pasta, "gerador.sha256")
        if os.path.exists(marca) and open(marca).read().strip() == carimbo and all(map(os.path.exists, self.arquivos)):
            return
        shutil.rmtree(self.pasta, ignore_errors=True)
        print(f"gerando {os.path.relpath(self.pasta, RAIZ)} ...", flush=True)
        subprocess.run([sys.executable, GERADOR, self.pasta] + self.argumentos, check=True)
        with open(marca, "w") as f:
            f.write(carimbo + "\n")

    def aquece(self):
        """Reads every file, so the timed runs find them in the page cache; answers
        their size in bytes and their line count."""
        tamanho = linhas = 0
        for caminho in self.arquivos:
            with open(caminho, "rb") as f:
                while bloco := f.read(1 << 24):
                    tamanho += len(bloco)
                    linhas += bloco.count(b"\n")
        return tamanho, linhas

    def mede(self, cli, saida, copia):
        """Three rounds of wc -l, the copy and the command, one after the other, so a
        change of the machine's load weighs on all three alike. The copy and the command
        each write a new file."""
        comando = [cli, "--matriz", self.arquivos[0]]
        for filial in self.arquivos[1:]:
            comando += ["--filial", filial]
        comando += ["--saida", saida]
        vezes = {"wc": [], "cat": [], "cli": []}
        picos = []
        for _ in range(RODADAS):
            vezes["wc"].append(roda(["wc", "-l"] + self.arquivos)[0])
            remove(copia)
            with open(copia, "wb") as destino:
                vezes["cat"].append(roda(["cat"] + self.arquivos, destino)[0])
            remove(copia)
            remove(saida)
            tempo, pico = roda(comando)
            vezes["cli"].append(tempo)
            picos.append(pico)
        return vezes, picos

    def confere(self, saida, atualiza):
        """Compares the consolidated file with the recorded digest; answers whether it
        matched (or was recorded)."""
        atual = digest(saida)
        nome = os.path.basename(self.referencia)
        if atualiza or not os.path.exists(self.referencia):
            with open(self.referencia, "w") as f:
                f.write(atual + "\n")
            print(f"referência gravada: {nome}")
            return True
        if open(self.referencia).read().strip() != atual:
            print(f"ERRO: o arquivo consolidado de {self.nome} difere da referência {nome}", file=sys.stderr)
            return False
        print(f"saída igual à referência: {nome}")
        return True


def main():
    argumentos = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumentos.add_argument("--filiais", type=int, default=3, help="branch files beside the headquarters (default 3)")
    argumentos.add_argument("--tamanho-mb", type=float, default=64,
                            help="size of all input files together, in MiB (default 64; 1024 for the targets)")
    argumentos.add_argument("--perfil", choices=PERFIS + ["ambos"], default="ambos",
                            help="the profile of the lines (default: both)")
    argumentos.add_argument("--atualiza", action="store_true", help="record the outputs as the new references")
    a = argumentos.parse_args()

    # The command as scripts/run builds it: in Release, from a profile of its own runs.
    subprocess.run(["bash", os.path.join(RAIZ, "scripts", "release"), BUILD, "-DVANTREL_WINDOW=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    cli = os.path.join(BUILD, "cli", "vantrel-sped-cli")
    saida = os.path.join(BUILD, "consolidado.txt")
    copia = os.path.join(BUILD, "copia.txt")

    perfis = PERFIS if a.perfil == "ambos" else [a.perfil]
    pares = [(Conjunto(p, a.filiais, a.tamanho_mb), Conjunto(p, a.filiais, 2 * a.tamanho_mb)) for p in perfis]
    for par in pares:
        for conjunto in par:
            conjunto.gera()

    carga = os.getloadavg()[0]
    resultados = {}
    conferidos = True
    for par in pares:
        for conjunto in par:
            tamanho, linhas = conjunto.aquece()
            vezes, picos = conjunto.mede(cli, saida, copia)
            resultados[conjunto] = (tamanho, linhas, {k: statistics.median(t) for k, t in vezes.items()}, vezes, picos)
            conferidos = conjunto.confere(saida, a.atualiza) and conferidos
    remove(saida)

    print(f"\n{os.cpu_count()} núcleos, carga média {carga:.2f} no início e {os.getloadavg()[0]:.2f} no fim; "
          f"entradas em cache; medianas de {RODADAS} execuções")
    print(f"{'':30s}{'mediana':>9s}{'MB/s':>9s}{'M linhas/s':>12s}{'pico':>10s}   execuções (s)")
    for par in pares:
        for conjunto in par:
            tamanho, linhas, mediana, vezes, picos = resultados[conjunto]
            mb = tamanho / 1e6
            print(f"dados-{conjunto.nome}: {len(conjunto.arquivos)} arquivos (matriz e {len(conjunto.arquivos) - 1} "
                  f"filiais), {mb:.1f} MB, {linhas} linhas")
            for chave, nome in (("cli", "vantrel-sped-cli"), ("wc", "wc -l"), ("cat", "cat para um arquivo novo")):
                t = mediana[chave]
                memoria = f"{statistics.median(picos):7.0f} MB" if chave == "cli" else ""
                execucoes = " ".join(f"{x:.2f}" for x in vezes[chave])
                if chave == "cli":
                    execucoes += "  (picos " + " ".join(f"{p:.0f}" for p in picos) + " MB)"
                print(f"  {nome:28s}{t:8.2f}s{mb / t:9.1f}{linhas / t / 1e6:12.2f}{memoria:>10s}   {execucoes}")

    cumpridos = total = 0
    for inteiro, dobro in pares:
        tamanho, _, mediana, _, picos = resultados[inteiro]
        _, _, mediana2, _, picos2 = resultados[dobro]
        pico, pico2 = statistics.median(picos), statistics.median(picos2)
        razoes = [mediana["cli"] / mediana["wc"], mediana["cli"] / mediana["cat"], pico * 1e6 / tamanho,
                  mediana2["cli"] / mediana["cli"], pico2 / pico]
        print(f"\nalvos do perfil {inteiro.perfil}, sobre dados-{inteiro.nome} (dobro: dados-{dobro.nome}):")
        for (nome, limite), razao in zip(ALVOS, razoes):
            cumprido = razao <= limite
            cumpridos += cumprido
            total += 1
            print(f"  {nome:28s}{razao:8.2f}   {f'(no máximo {limite:g})':18s}{'cumprido' if cumprido else 'NÃO cumprido'}")
    print(f"\n{cumpridos} de {total} alvos cumpridos nesta máquina; saídas "
          f"{'iguais às referências' if conferidos else 'DIFERENTES das referências'}")
    if not conferidos:
        sys.exit(1)


if __name__ == "__main__":
    main()
