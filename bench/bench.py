#!/usr/bin/env python3
"""Benchmark of the command line on large generated inputs (a headquarters file and
--filiais branch files, every block, --tamanho-mb MiB in all). It builds the command
in Release, generates the inputs once (kept under build-bench/, made again when the
generator changes), reads them into the page cache, then times three rounds of
`wc -l`, a field-by-field awk rewrite and vantrel-sped-cli over the same files, and
the same three again over a set of half the size (the same number of files, each half
as long). It prints the medians, MB/s, lines/s, the command's own peak memory and the
four targets with their ratios: at most 10 times `wc -l`, at most half the awk
rewrite, a peak of at most 1.5 times the input, and the whole input in at most 2.1
times the half. The consolidated files are compared with the digests recorded in
bench/referencia-FILIAIS-TAMANHO.sha256, so a speed-up cannot change the result;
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

# (name, limit): each target holds when its ratio is at most the limit.
ALVOS = [("tempo / wc -l", 10), ("tempo / awk", 0.5), ("pico de memória / entrada", 1.5),
         ("tempo inteiro / metade", 2.1)]


def roda(comando):
    """Runs the command, its output to /dev/null; answers its time and its own peak
    resident memory in MB. The peak comes from GNU time, which runs nothing else: the
    rusage of a child of this script would start from the script's own size, and
    RUSAGE_CHILDREN is the peak of every child it ran (the compiler of the build
    included)."""
    with tempfile.NamedTemporaryFile("r") as relatorio:
        inicio = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", relatorio.name] + comando, check=True,
                       stdout=subprocess.DEVNULL)
        tempo = time.perf_counter() - inicio
        return tempo, int(relatorio.read().split()[-1]) * 1024 / 1e6


def digest(caminho):
    h = hashlib.sha256()
    with open(caminho, "rb") as f:
        while bloco := f.read(1 << 24):
            h.update(bloco)
    return h.hexdigest()


class Conjunto:
    """One set of generated inputs: its folder, its files and their size."""

    def __init__(self, filiais, tamanho_mb):
        self.nome = f"{filiais}-{tamanho_mb:g}"
        self.pasta = os.path.join(BUILD, f"dados-{self.nome}")
        self.arquivos = [os.path.join(self.pasta, "matriz.txt")] + [
            os.path.join(self.pasta, f"filial{n}.txt") for n in range(1, filiais + 1)]
        self.argumentos = ["--filiais", str(filiais), "--tamanho-mb", f"{tamanho_mb:g}"]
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

    def mede(self, cli, saida):
        """Three rounds of wc -l, awk and the command, one after the other, so a change of
        the machine's load weighs on all three alike."""
        comando = [cli, "--matriz", self.arquivos[0]]
        for filial in self.arquivos[1:]:
            comando += ["--filial", filial]
        comando += ["--saida", saida]
        awk = ["awk", "-F", "|", "-v", "OFS=|", "{$1=$1}1"] + self.arquivos
        vezes = {"wc": [], "awk": [], "cli": []}
        picos = []
        for _ in range(RODADAS):
            vezes["wc"].append(roda(["wc", "-l"] + self.arquivos)[0])
            vezes["awk"].append(roda(awk)[0])
            tempo, pico = roda(comando)
            vezes["cli"].append(tempo)
            picos.append(pico)
        return vezes, max(picos)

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
    argumentos.add_argument("--atualiza", action="store_true", help="record the outputs as the new references")
    a = argumentos.parse_args()

    subprocess.run(["cmake", "-S", RAIZ, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DVANTREL_TESTS=OFF",
                    "-DVANTREL_WINDOW=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count()), "--target", "vantrel-sped-cli"],
                   check=True, stdout=subprocess.DEVNULL)
    cli = os.path.join(BUILD, "cli", "vantrel-sped-cli")
    saida = os.path.join(BUILD, "consolidado.txt")

    inteiro, metade = Conjunto(a.filiais, a.tamanho_mb), Conjunto(a.filiais, a.tamanho_mb / 2)
    for conjunto in (inteiro, metade):
        conjunto.gera()

    carga = os.getloadavg()[0]
    resultados = {}
    conferidos = True
    for conjunto in (inteiro, metade):
        tamanho, linhas = conjunto.aquece()
        vezes, pico = conjunto.mede(cli, saida)
        resultados[conjunto] = (tamanho, linhas, {k: statistics.median(t) for k, t in vezes.items()}, vezes, pico)
        conferidos = conjunto.confere(saida, a.atualiza) and conferidos

    awk = os.path.basename(os.path.realpath(shutil.which("awk")))
    print(f"\n{os.cpu_count()} núcleos, carga média {carga:.2f} no início e {os.getloadavg()[0]:.2f} no fim; "
          f"entradas em cache; medianas de {RODADAS} execuções")
    print(f"{'':28s}{'mediana':>9s}{'MB/s':>9s}{'M linhas/s':>12s}{'pico':>10s}   execuções (s)")
    for conjunto in (inteiro, metade):
        tamanho, linhas, mediana, vezes, pico = resultados[conjunto]
        mb = tamanho / 1e6
        print(f"dados-{conjunto.nome}: {len(conjunto.arquivos)} arquivos (matriz e {len(conjunto.arquivos) - 1} "
              f"filiais), {mb:.1f} MB, {linhas} linhas")
        for chave, nome in (("cli", "vantrel-sped-cli"), ("wc", "wc -l"), ("awk", f"awk ({awk}) campo a campo")):
            t = mediana[chave]
            memoria = f"{pico:7.0f} MB" if chave == "cli" else ""
            print(f"  {nome:26s}{t:8.2f}s{mb / t:9.1f}{linhas / t / 1e6:12.2f}{memoria:>10s}   "
                  + " ".join(f"{x:.2f}" for x in vezes[chave]))

    tamanho, _, mediana, _, pico = resultados[inteiro]
    razoes = [mediana["cli"] / mediana["wc"], mediana["cli"] / mediana["awk"], pico * 1e6 / tamanho,
              mediana["cli"] / resultados[metade][2]["cli"]]
    print(f"\nalvos sobre dados-{inteiro.nome} (metade: dados-{metade.nome}):")
    cumpridos = 0
    for (nome, limite), razao in zip(ALVOS, razoes):
        cumprido = razao <= limite
        cumpridos += cumprido
        print(f"  {nome:28s}{razao:8.2f}   {f'(no máximo {limite:g})':18s}{'cumprido' if cumprido else 'NÃO cumprido'}")
    print(f"  {cumpridos} de {len(ALVOS)} alvos cumpridos nesta máquina; saída "
          f"{'igual à referência' if conferidos else 'DIFERENTE da referência'}")
    if not conferidos:
        sys.exit(1)


if __name__ == "__main__":
    main()
