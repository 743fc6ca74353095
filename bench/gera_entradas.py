#!/usr/bin/env python3
"""Writes large, realistic input files for the benchmark: a headquarters file and
several branch files in Windows-1252 with CR LF, each with its block 0 tables and
many goods documents (C100) with their items (C170). The same arguments always
write the same bytes."""

import argparse
import os
import random


def escreve(caminho, linhas):
    """Closes the blocks and appends block 9 as a real file has them."""
    por_bloco = {}
    ordem = []
    for linha in linhas:
        bloco = linha[1]
        if bloco not in por_bloco:
            por_bloco[bloco] = []
            ordem.append(bloco)
        por_bloco[bloco].append(linha)
    todas = []
    for bloco in ordem:
        todas += por_bloco[bloco]
        todas.append(f"|{bloco}990|{len(por_bloco[bloco]) + 1}|")
    contagem = {}
    for linha in todas + ["|9001|0|"]:
        codigo = linha[1:5]
        contagem[codigo] = contagem.get(codigo, 0) + 1
    codigos = list(contagem)
    bloco9 = ["|9001|0|"] + [f"|9900|{c}|{contagem[c]}|" for c in codigos]
    d = len(codigos)
    bloco9 += [f"|9900|9900|{d + 3}|", "|9900|9990|1|", "|9900|9999|1|", f"|9990|{d + 6}|"]
    todas += bloco9
    todas.append(f"|9999|{len(todas) + 1}|")
    with open(caminho, "wb") as f:
        f.write(("\r\n".join(todas) + "\r\n").encode("cp1252"))


def valor(r, maximo):
    return f"{r.randint(1, maximo * 100) / 100:.2f}".replace(".", ",")


def arquivo(numero, notas, itens, r):
    cnpj_est = f"1122233300{numero + 1:02d}{(numero * 7) % 100:02d}"
    linhas = [
        "|0000|006|0|||01012025|31012025|COMÉRCIO DE ALIMENTOS EXEMPLO LTDA|11222333000181|SP|3550308||00|2|",
        "|0001|0|",
        "|0100|MARIA DA CONCEIÇÃO|12345678909|1SP123456O8|11222333000181|01310100|AVENIDA PAULISTA|1000||BELA VISTA|1133334444||contabil@exemplo.com.br|3550308|",
        "|0110|1|1|1||",
        f"|0140|EST{numero:03d}|ESTABELECIMENTO {numero} - SÃO PAULO|{cnpj_est}|SP|ISENTO|3550308|||",
    ]
    participantes = max(10, notas // 50)
    for p in range(participantes):
        linhas.append(f"|0150|P{p}|PARTICIPANTE {p} COMÉRCIO LTDA|1058|{p:014d}||ISENTO|3550308||RUA {p}|{p % 900}||CENTRO|")
    linhas += ["|0190|UN|UNIDADE|", "|0190|KG|QUILOGRAMA|"]
    produtos = max(20, notas // 20)
    for i in range(produtos):
        linhas.append(f"|0200|IT{i}|PRODUTO {i} DESCRIÇÃO|789{i:010d}||UN|00|10063021||||18,00|")
    linhas += ["|0400|5102|VENDA DE MERCADORIA|", "|0450|1|INFORMAÇÃO COMPLEMENTAR|"]
    for c in range(50):
        linhas.append(f"|0500|01012020|01|A|3|1.{c}|CONTA {c} ESTAB {numero}|3.01.{c}||")
    linhas.append(f"|0900|0,00|0,00|{valor(r, 100000)}|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")
    linhas += ["|A001|1|", "|C001|0|", f"|C010|{cnpj_est}|2|"]
    for n in range(notas):
        total = valor(r, 10000)
        linhas.append(
            f"|C100|1|0|P{n % participantes}|55|00|001|{n + 1}|35250111222333000181550010{n:016d}|"
            f"05012025|05012025|{total}|0|0,00|0,00|{total}|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
            f"{valor(r, 100)}|{valor(r, 500)}|0,00|0,00|")
        for i in range(itens):
            item = valor(r, 1000)
            linhas.append(
                f"|C170|{i + 1}|IT{(n + i) % produtos}||{r.randint(1, 50)}|UN|{item}|0,00|0|000|5102||"
                f"0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|01|{item}|1,6500|||{valor(r, 20)}|01|{item}|"
                f"7,6000|||{valor(r, 80)}||")
    linhas += ["|D001|1|", "|F001|1|", "|M001|1|", "|1001|1|"]
    return linhas


def main():
    argumentos = argparse.ArgumentParser(description=__doc__)
    argumentos.add_argument("pasta")
    argumentos.add_argument("--filiais", type=int, default=3)
    argumentos.add_argument("--notas", type=int, default=100000, help="C100 per file")
    argumentos.add_argument("--itens", type=int, default=4, help="C170 per C100")
    a = argumentos.parse_args()
    os.makedirs(a.pasta, exist_ok=True)
    r = random.Random(20251231)
    for numero in range(a.filiais + 1):
        nome = "matriz.txt" if numero == 0 else f"filial{numero}.txt"
        escreve(os.path.join(a.pasta, nome), arquivo(numero, a.notas, a.itens, r))


if __name__ == "__main__":
    main()
