#!/usr/bin/env python3
"""Writes large, realistic EFD-Contribuições input files for the benchmark: one
headquarters file and several branch files of one company and one month (January
2025), in Windows-1252 with CR LF, every block in every file:

- block 0: the header, the establishment (0140) with its participants, units, items,
  natures and texts, a chart of accounts that the files mostly share, the revenue by
  block (0900);
- block A: services taken and provided (A100) with their items (A170);
- block C, the bulk of the bytes: NF-e of sales and purchases (C100, model 55) with
  their items (C170), complements (C110), process references (C111) and imports
  (C120); NFC-e (C100, model 65) with their totals by CFOP and CST (C175); a few
  vehicle sales (the one-character C175); sales notes of model 02 (C380, C381, C385);
  fiscal printers with a daily reduction each day (C400, C405, C481, C485) and their
  consolidation (C490, C491, C495); electricity bills (C500, C501, C505);
- block D: freight (D100 with D101 and D105) and telecom bills (D500 with D501 and
  D505);
- block F: rents and other operations (F100) and revenue by cash basis (F550);
- block M: credits, contributions and revenues not subject to them, keyed as the
  engine merges them; some keys repeat within a file (two bases of one nature and CST,
  two accounts of one CST) and most repeat across files;
- block 1: judicial processes that several files declare (1010), administrative
  processes (1020), a base adjustment (1050), the credit control of several periods
  (1100, 1500) and the documents issued (1900);
- the closers and block 9 of the file.

Every field keeps its layout's width and exact lengths (CNPJ, CPF and access keys
carry their check digits), every amount is written with a comma and the decimals the
consolidated file writes, so that the carried lines come out byte for byte as they
went in, as they do with real files. Each branch has its own CNPJ on the
headquarters' base and the same month.

--tamanho-mb sets the total size; the headquarters file weighs twice a branch file.
Every count follows from the size, so the same arguments always write the same bytes
(each file has its own seeded generator). The numbers of the sales notes of model 02
(C380, six digits) start a new series past 999999, so that files of many gigabytes
stay valid.

--perfil erp writes the lines as ERPs write them instead, as a real public file had
them: in about one line of two, amounts without ",00" (1500, 1500,5), zeros as "0",
rates and quantities without their trailing zeros (7,6), which the consolidated file
writes back in the layout's form; and the last branch file with LF line ends."""

import argparse
import collections
import os
import random
import re

# File bytes per C100 of any kind, all blocks included: turns the size asked for into
# the counts of records (measured on this generator, within a few per cent).
BYTES_POR_DOCUMENTO = 913

EMPRESA = "COMÉRCIO DE ALIMENTOS BOA ESPERANÇA LTDA"
BASE_CNPJ = "11222333"
DT_INI, DT_FIN = "01012025", "31012025"

CIDADES = [
    ("SÃO PAULO", "SP", 3550308, "35"), ("CAMPINAS", "SP", 3509502, "35"),
    ("RIBEIRÃO PRETO", "SP", 3543402, "35"), ("SÃO JOSÉ DOS CAMPOS", "SP", 3549904, "35"),
    ("BELO HORIZONTE", "MG", 3106200, "31"), ("CURITIBA", "PR", 4106902, "41"),
    ("RIO DE JANEIRO", "RJ", 3304557, "33"), ("PORTO ALEGRE", "RS", 4314902, "43"),
    ("GOIÂNIA", "GO", 5208707, "52"), ("FLORIANÓPOLIS", "SC", 4205407, "42"),
    ("SALVADOR", "BA", 2927408, "29"), ("RECIFE", "PE", 2611606, "26"),
]

PREFIXOS = ["SUPERMERCADO", "MERCEARIA", "DISTRIBUIDORA", "COMÉRCIO", "ATACADÃO", "PADARIA", "EMPÓRIO",
            "AÇOUGUE", "HORTIFRÚTI", "CONVENIÊNCIA", "INDÚSTRIA", "CEREALISTA"]
NOMES = ["SÃO JOÃO", "BOA VISTA", "SANTA LÚCIA", "PARAÍSO", "CONCEIÇÃO", "SÃO JOSÉ", "NOVA ALIANÇA",
         "IRMÃOS ARAÚJO", "PÉROLA", "UNIÃO", "BRAGANÇA", "ITAÚNA", "MONTE SIÃO", "JACAREÍ"]
SUFIXOS = ["LTDA", "EIRELI", "S.A.", "ME", "EPP"]
PRENOMES = ["JOSÉ", "MARIA", "JOÃO", "ANTÔNIO", "FRANCISCA", "LUÍS", "CONCEIÇÃO", "MÁRCIA", "SEBASTIÃO",
            "JÚLIA", "ANDRÉ", "LÚCIA"]
SOBRENOMES = ["SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "GONÇALVES", "ARAÚJO", "FALCÃO", "BRAGANÇA",
              "GUIMARÃES", "MAGALHÃES", "ASSUNÇÃO"]
RUAS = ["RUA DAS FLORES", "AVENIDA SÃO JOÃO", "RUA DOM PEDRO II", "TRAVESSA DA CONCEIÇÃO",
        "RUA BARÃO DE MAUÁ", "AVENIDA JOSÉ BONIFÁCIO", "RUA CORAÇÃO DE JESUS", "ESTRADA DO GALEÃO"]
BAIRROS = ["CENTRO", "JARDIM AMÉRICA", "VILA SÃO JOSÉ", "BELA VISTA", "CONSOLAÇÃO", "SANTA CECÍLIA",
           "JARDIM PARAÍSO", "ÁGUA BRANCA"]

# Goods: description, unit, NCM, ICMS rate, PIS/COFINS class (T taxed, Z zero rate,
# M single-phase), price range in cents.
PRODUTOS = [
    ("ARROZ TIPO 1 PACOTE 5 KG", "UN", "10063021", 7, "Z", (1890, 3290)),
    ("FEIJÃO CARIOCA 1 KG", "UN", "07133319", 7, "Z", (590, 1190)),
    ("AÇÚCAR REFINADO 1 KG", "UN", "17019900", 18, "Z", (390, 690)),
    ("CAFÉ TORRADO E MOÍDO 500 G", "UN", "09012100", 18, "Z", (1290, 2490)),
    ("ÓLEO DE SOJA 900 ML", "UN", "15079011", 12, "T", (590, 990)),
    ("MACARRÃO ESPAGUETE 500 G", "UN", "19021900", 18, "Z", (290, 690)),
    ("LEITE LONGA VIDA INTEGRAL 1 L", "UN", "04012010", 7, "Z", (449, 699)),
    ("PÃO DE FORMA TRADICIONAL 500 G", "UN", "19059010", 18, "T", (690, 1190)),
    ("SABÃO EM PÓ 1 KG", "UN", "34022000", 18, "T", (1090, 1990)),
    ("BISCOITO MAISENA 400 G", "UN", "19053100", 18, "T", (399, 799)),
    ("FARINHA DE MANDIOCA 1 KG", "UN", "11062000", 7, "Z", (490, 890)),
    ("MAÇÃ FUJI", "KG", "08081000", 7, "Z", (790, 1290)),
    ("LIMÃO TAHITI", "KG", "08055000", 7, "Z", (390, 790)),
    ("REFRIGERANTE DE COLA 2 L", "UN", "22021000", 18, "M", (690, 1090)),
    ("CERVEJA PILSEN LATA 350 ML", "UN", "22030000", 18, "M", (299, 549)),
    ("ÁGUA MINERAL SEM GÁS 500 ML", "UN", "22011000", 18, "M", (149, 299)),
    ("CHOCOLATE AO LEITE 90 G", "UN", "18063210", 18, "T", (499, 899)),
    ("SALSICHA TIPO HOT DOG", "KG", "16010000", 12, "T", (1190, 1890)),
    ("QUEIJO MUÇARELA FATIADO", "KG", "04061010", 12, "Z", (3490, 5490)),
    ("PRESUNTO COZIDO FATIADO", "KG", "16024900", 12, "T", (2990, 4490)),
    ("DETERGENTE LÍQUIDO 500 ML", "UN", "34022000", 18, "T", (199, 399)),
    ("PAPEL HIGIÊNICO FOLHA DUPLA 12 ROLOS", "UN", "48181000", 18, "T", (1490, 2490)),
    ("MARGARINA COM SAL 500 G", "UN", "15171000", 12, "Z", (690, 1190)),
    ("IOGURTE NATURAL 170 G", "UN", "04032000", 12, "T", (249, 449)),
]
SERVICOS = ["SERVIÇO DE LIMPEZA E CONSERVAÇÃO", "MANUTENÇÃO DE EQUIPAMENTOS DE REFRIGERAÇÃO",
            "SERVIÇO DE VIGILÂNCIA PATRIMONIAL", "CONSULTORIA EM GESTÃO", "DEDETIZAÇÃO E CONTROLE DE PRAGAS",
            "LOCAÇÃO DE ESPAÇO PROMOCIONAL", "SERVIÇO DE ENTREGA EM DOMICÍLIO"]

# Chart of accounts: (COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF).
CONTAS = [
    ("01", "S", 1, "1", "ATIVO", ""),
    ("01", "A", 5, "1.01.01.01.01", "CAIXA GERAL", "1.01.01.01.00"),
    ("01", "A", 5, "1.01.03.01.01", "ESTOQUE DE MERCADORIAS PARA REVENDA", "1.01.03.01.00"),
    ("04", "S", 1, "3", "RECEITAS", ""),
    ("04", "A", 5, "3.01.01.01.01", "RECEITA DE VENDAS DE MERCADORIAS", "3.01.01.01.01"),
    ("04", "A", 5, "3.01.01.02.01", "RECEITA DE VENDAS À ALÍQUOTA ZERO", "3.01.01.01.01"),
    ("04", "A", 5, "3.01.01.03.01", "RECEITA DE VENDAS MONOFÁSICAS", "3.01.01.01.01"),
    ("04", "A", 5, "3.01.02.01.01", "RECEITA DE PRESTAÇÃO DE SERVIÇOS", "3.01.01.01.02"),
    ("04", "A", 5, "3.01.03.01.01", "RECEITA DE ALUGUÉIS", "3.01.01.05.01"),
    ("04", "S", 1, "4", "CUSTOS E DESPESAS", ""),
    ("04", "A", 5, "4.01.01.01.01", "CUSTO DAS MERCADORIAS VENDIDAS", "3.02.01.01.01"),
    ("04", "A", 5, "4.02.01.01.01", "ENERGIA ELÉTRICA", "3.03.01.01.05"),
    ("04", "A", 5, "4.02.01.02.01", "FRETES E CARRETOS", "3.03.01.01.07"),
    ("04", "A", 5, "4.02.01.03.01", "TELEFONIA E INTERNET", "3.03.01.01.09"),
    ("04", "A", 5, "4.02.01.04.01", "SERVIÇOS PRESTADOS POR TERCEIROS", "3.03.01.01.11"),
    ("04", "A", 5, "4.02.01.05.01", "ALUGUÉIS DE IMÓVEIS", "3.03.01.01.13"),
]
CTA_VENDA, CTA_ZERO, CTA_MONO = "3.01.01.01.01", "3.01.01.02.01", "3.01.01.03.01"
CTA_ESTOQUE, CTA_SERV_REC, CTA_ALUG_REC = "1.01.03.01.01", "3.01.02.01.01", "3.01.03.01.01"
CTA_ENERGIA, CTA_FRETE, CTA_TELEFONE = "4.02.01.01.01", "4.02.01.02.01", "4.02.01.03.01"
CTA_SERVICO, CTA_ALUGUEL = "4.02.01.04.01", "4.02.01.05.01"

# Items per NF-e, drawn with 6 random bits: 1 to 8, four on average.
ITENS_POR_NOTA = [1] * 6 + [2] * 10 + [3] * 12 + [4] * 12 + [5] * 9 + [6] * 7 + [7] * 4 + [8] * 4


def cnpj(base12):
    """The 14-digit CNPJ with its two check digits."""
    digitos = [int(d) for d in base12]
    for pesos in ([5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2], [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]):
        resto = sum(d * p for d, p in zip(digitos, pesos)) % 11
        digitos.append(0 if resto < 2 else 11 - resto)
    return "".join(map(str, digitos))


def cpf(base9):
    digitos = [int(d) for d in base9]
    for n in (10, 11):
        digitos.append(sum(d * p for d, p in zip(digitos, range(n, 1, -1))) * 10 % 11 % 10)
    return "".join(map(str, digitos))


def ean13(base12):
    soma = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(base12))
    return base12 + str((10 - soma % 10) % 10)


class Chaves:
    """Access keys of electronic documents (NF-e, NFC-e, CT-e) of one issuer, model and
    series: 44 digits, the last the modulus-11 check digit. The weighted sum of the
    fixed part is taken once, that of number and code from small tables."""
    # Weight of each of the 43 digits, from the left: 2 to 9 from the right, repeating.
    PESOS = [2 + (42 - j) % 8 for j in range(43)]
    # Weighted sums of three-digit pieces starting at a digit position, by position.
    _tabelas = {}

    @classmethod
    def _tabela(cls, inicio, largura=3):
        chave = (inicio, largura)
        if chave not in cls._tabelas:
            pesos = cls.PESOS[inicio:inicio + largura]
            cls._tabelas[chave] = [sum(int(d) * p for d, p in zip(f"{v:0{largura}d}", pesos))
                                   for v in range(10 ** largura)]
        return cls._tabelas[chave]

    def __init__(self, uf, cnpj_emitente, modelo, serie):
        self.prefixo = f"{uf}2501{cnpj_emitente}{modelo}{serie:03d}"
        soma = sum(int(d) * p for d, p in zip(self.prefixo + "000000000" + "1", self.PESOS))
        self.soma_fixa = soma
        self.t = [self._tabela(25), self._tabela(28), self._tabela(31),
                  self._tabela(35), self._tabela(38), self._tabela(41, 2)]

    def chave(self, numero, codigo):
        t = self.t
        soma = (self.soma_fixa + t[0][numero // 1000000] + t[1][numero // 1000 % 1000] + t[2][numero % 1000]
                + t[3][codigo // 100000] + t[4][codigo // 100 % 1000] + t[5][codigo % 100])
        resto = soma % 11
        return f"{self.prefixo}{numero:09d}1{codigo:08d}{0 if resto < 2 else 11 - resto}"


def v(centavos):
    """An amount in cents as the file writes it: a comma and two decimals."""
    return f"{centavos // 100},{centavos % 100:02d}"


def v4(centavos):
    """The same amount with four decimals (the bases of F100)."""
    return f"{centavos // 100},{centavos % 100:02d}00"


def pis(centavos):
    return (centavos * 165 + 5000) // 10000


def cofins(centavos):
    return (centavos * 760 + 5000) // 10000


def data(dia):
    return f"{dia:02d}012025"


def mil(centavos):
    """An amount with the thousands separator, as a judicial decision's description
    writes it: R$1.234,56."""
    return "R$" + f"{centavos // 100:,}".replace(",", ".") + f",{centavos % 100:02d}"


# The profile of the lines: "leiaute" (the layout's own form) or "erp".
PERFIL = "leiaute"
# An amount, a rate or a quantity: digits, a comma, digits.
NUMERO = re.compile(r"(?<=\|)(\d+),(\d+)(?=\|)")


def como_erp(linha):
    """The line with its numbers as ERPs write them: the decimals' trailing zeros and a
    comma left alone dropped (1500,00 is 1500; 0,00 is 0; 7,6000 is 7,6)."""
    def curto(m):
        decimais = m.group(2).rstrip("0")
        return m.group(1) + ("," + decimais if decimais else "")
    # A field between two pipes may share its pipe with the next one: twice.
    return NUMERO.sub(curto, NUMERO.sub(curto, linha))


class Bloco:
    """The lines of one block of one file, turned into encoded chunks as they grow, with
    the count of each record code in order of first appearance."""
    LOTE = 200000

    def __init__(self, letra, arquivo):
        self.letra = letra
        self.linhas = []
        self.pedacos = []
        self.contagem = collections.Counter()
        self.quantidade = 0
        # The ERP profile's choice of lines, seeded by file and block.
        self.erp = random.Random(f"{arquivo}-{letra}")

    def descarrega(self):
        if self.linhas:
            self.contagem.update(linha[1:5] for linha in self.linhas)
            self.quantidade += len(self.linhas)
            if PERFIL == "erp":
                sorteio = self.erp.random
                self.linhas = [como_erp(linha) if sorteio() < 0.5 else linha for linha in self.linhas]
            self.pedacos.append(("\r\n".join(self.linhas) + "\r\n").encode("cp1252"))
            self.linhas = []

    def fecha(self):
        """Appends the block's closer, which counts the block's lines and itself."""
        self.descarrega()
        self.linhas.append(f"|{self.letra}990|{self.quantidade + 1}|")
        self.descarrega()


class Arquivo:
    """One establishment's file."""

    def __init__(self, numero, alvo_bytes, semente):
        self.numero = numero
        self.r = random.Random(semente * 1000 + numero)
        cidade, self.uf, self.cod_mun, self.cuf = CIDADES[numero % len(CIDADES)]
        self.cnpj = cnpj(f"{BASE_CNPJ}{numero + 1:04d}")
        self.nome_est = "MATRIZ - " + cidade if numero == 0 else f"FILIAL {numero} - {cidade}"
        self.cod_est = "MATRIZ" if numero == 0 else f"FILIAL{numero:03d}"
        n = max(200, int(alvo_bytes / BYTES_POR_DOCUMENTO))
        self.documentos = n
        self.totais = collections.Counter()  # revenue and credit bases in cents, by purpose
        self.participantes()
        self.produtos()

    # Block 0 tables, made first because the documents refer to them.

    def participantes(self):
        r = self.r
        n = self.documentos
        self.p150 = []

        def novo(prefixo, quantidade, tipo):
            codigos = []
            for i in range(quantidade):
                codigo = f"{prefixo}{i + 1:05d}"
                codigos.append(codigo)
                base = f"{r.randrange(10000000, 99999999)}0001"
                doc = cnpj(base)
                if tipo == "PF":
                    nome = f"{r.choice(PRENOMES)} {r.choice(SOBRENOMES)} {r.choice(SOBRENOMES)}"
                    cnpj_p, cpf_p, ie, doc = "", cpf(f"{r.randrange(100000000, 999999999)}"), "", ""
                elif tipo == "EX":
                    nome = f"{r.choice(['GLOBAL FOODS', 'ANDES TRADING', 'PACIFIC GRAINS'])} {['INC', 'CORP', 'S.A.'][i % 3]}"
                    cnpj_p, cpf_p, ie, doc = "", "", "", ""
                else:
                    nome = f"{r.choice(PREFIXOS)} {r.choice(NOMES)} {r.choice(SUFIXOS)}"
                    cnpj_p, cpf_p = doc, ""
                    ie = f"{r.randrange(100000000000, 999999999999)}" if r.random() < 0.8 else ""
                cid = CIDADES[r.randrange(len(CIDADES))]
                pais, mun = (2496, 9999999) if tipo == "EX" else (1058, cid[2])
                compl = f"SALA {r.randrange(1, 40)}" if r.random() < 0.3 else ""
                self.p150.append(
                    f"|0150|{codigo}|{nome}|{pais}|{cnpj_p}|{cpf_p}|{ie}|{mun}||{r.choice(RUAS)}|"
                    f"{r.randrange(1, 3000)}|{compl}|{r.choice(BAIRROS)}|")
                if tipo != "PF":
                    self.cnpj_part[codigo] = (doc, cid[3])
            return codigos

        self.cnpj_part = {}
        self.clientes = novo("CLI", max(10, n // 40), "PJ") + novo("CPF", max(5, n // 120), "PF")
        self.fornecedores = novo("FOR", max(10, n // 60), "PJ")
        self.estrangeiros = novo("EXT", 2, "EX")
        self.transportadoras = novo("TRA", max(3, n // 2000), "PJ")
        self.prestadores = novo("PRE", max(5, n // 500), "PJ")
        self.telefonia = novo("TEL", 2, "PJ")
        self.energia = novo("ENE", 1, "PJ")
        self.locadores = novo("LOC", 3, "PJ")
        # Issuers of the purchase notes: the key of an NF-e carries its issuer's CNPJ.
        self.chaves_forn = [Chaves(self.cnpj_part[f][1], self.cnpj_part[f][0], "55", 1) for f in self.fornecedores]
        self.chaves_tra = [Chaves(self.cnpj_part[t][1], self.cnpj_part[t][0], "57", 1) for t in self.transportadoras]

    def produtos(self):
        r = self.r
        quantidade = min(30000, max(60, self.documentos // 8))
        self.p200 = []
        self.itens = []  # (code, unit, ICMS rate, class, price in cents)
        for i in range(quantidade):
            descr, unid, ncm, icms, classe, (pmin, pmax) = PRODUTOS[i % len(PRODUTOS)]
            codigo = f"{i + 1:06d}"
            marca = r.choice(NOMES)
            self.p200.append(f"|0200|{codigo}|{descr} {marca}|{ean13(f'789{r.randrange(10**9):09d}')}||{unid}|00|"
                             f"{ncm}||{ncm[:2]}||{icms},00|")
            self.itens.append((codigo, unid, icms, classe, r.randrange(pmin, pmax)))
        self.servicos = []
        for i, descr in enumerate(SERVICOS):
            codigo = f"S{i + 1:05d}"
            self.p200.append(f"|0200|{codigo}|{descr}|||UN|09|||00||0,00|")
            self.servicos.append(codigo)
        self.veiculo = "V00001"
        self.p200.append(f"|0200|{self.veiculo}|VEÍCULO UTILITÁRIO FURGÃO 1.4 FLEX USADO|||UN|00|87042190||87||12,00|")

    # The C170 lines of a purchase or a sale differ only in NUM_ITEM among a pool of
    # ready-made item bodies: the file's items, quantities and amounts drawn once.

    def corpos_c170(self, venda, quantidade=8192):
        r = self.r
        corpos = []
        for _ in range(quantidade):
            codigo, unid, icms, classe, preco = self.itens[r.randrange(len(self.itens))]
            if unid == "KG":
                milesimos = r.randrange(250, 8000)
                qtd = f"{milesimos // 1000},{milesimos % 1000:03d}00"
                valor = (preco * milesimos + 500) // 1000
            else:
                unidades = r.choice((1, 1, 1, 2, 2, 3, 4, 6, 6, 12, 12, 24, 48))
                qtd = f"{unidades},00000"
                valor = preco * unidades
            if venda:
                valor = valor * 3 // 2
            if classe == "M":
                cst_icms, cfop = "060", ("5405" if venda else "1403")
                bc_icms, aliq_icms, vl_icms = 0, "0,00", 0
            else:
                cst_icms, cfop = "000", ("5102" if venda else "1102")
                bc_icms, aliq_icms, vl_icms = valor, f"{icms},00", (valor * icms + 50) // 100
            if classe == "T":
                cst = "01" if venda else "50"
                p, c = pis(valor), cofins(valor)
                pis_txt = f"{cst}|{v(valor)}|1,6500|||{v(p)}|{cst}|{v(valor)}|7,6000|||{v(c)}"
            else:
                cst = {"Z": "06", "M": "04"}[classe] if venda else {"Z": "73", "M": "70"}[classe]
                p = c = 0
                pis_txt = f"{cst}|0,00||||0,00|{cst}|0,00||||0,00"
            cta = (CTA_VENDA if classe == "T" else CTA_ZERO if classe == "Z" else CTA_MONO) if venda else CTA_ESTOQUE
            corpo = (f"{codigo}||{qtd}|{unid}|{v(valor)}|0,00|0|{cst_icms}|{cfop}||{v(bc_icms)}|{aliq_icms}|"
                     f"{v(vl_icms)}|0,00|0,00|0,00|0|||0,00|0,00|0,00|{pis_txt}|{cta}|")
            corpos.append((corpo, valor, bc_icms, vl_icms, p, c, classe if venda else "C" + classe))
        return corpos

    # The blocks, in file order; block 0 is made last, when the revenue is known.

    def bloco_a(self):
        r, t = self.r, self.totais
        b = Bloco("A", self.numero)
        b.linhas += ["|A001|0|", f"|A010|{self.cnpj}|"]
        numero = 1000
        n = max(3, self.documentos * 10 // 100)
        for i in range(n):
            dia = 1 + i * 31 // n
            numero += 1
            if r.random() < 0.8:  # a service taken, which gives a credit
                part = self.prestadores[r.randrange(len(self.prestadores))]
                if r.random() < 0.01:
                    b.linhas.append(f"|A100|0|1|{part}|02|||{numero}||||||||||||||")
                    continue
                itens, total = [], 0
                for item in range(1, r.choice((1, 1, 2, 3)) + 1):
                    valor = r.randrange(5000, 40000)
                    p, c = pis(valor), cofins(valor)
                    servico = self.servicos[r.randrange(5)]
                    itens.append(f"|A170|{item:04d}|{servico}||{v(valor)}|0,00|03|0|50|{v(valor)}|1,65|{v(p)}|"
                                 f"50|{v(valor)}|7,60|{v(c)}|{CTA_SERVICO}|CC{self.numero:03d}|")
                    total += valor
                t["credito_03"] += total
                b.linhas.append(f"|A100|0|1|{part}|00|||{numero}|{r.randrange(10**8):08X}|{data(dia)}|{data(dia)}|"
                                f"{v(total)}|1|0,00|{v(total)}|{v(pis(total))}|{v(total)}|{v(cofins(total))}|"
                                f"0,00|0,00|{v(total * 5 // 100)}|")
                b.linhas += itens
            else:  # a service provided, which is revenue
                part = self.clientes[r.randrange(len(self.clientes))]
                valor = r.randrange(10000, 150000)
                p, c = pis(valor), cofins(valor)
                t["receita_A"] += valor
                t["receita_01"] += valor
                servico = self.servicos[5 + r.randrange(2)]
                b.linhas.append(f"|A100|1|0|{part}|00|||{numero}|{r.randrange(10**8):08X}|{data(dia)}|{data(dia)}|"
                                f"{v(valor)}|0|0,00|{v(valor)}|{v(p)}|{v(valor)}|{v(c)}|0,00|0,00|{v(valor * 5 // 100)}|")
                b.linhas.append(f"|A170|0001|{servico}|PRESTAÇÃO NO MÊS|{v(valor)}|0,00|||01|{v(valor)}|1,65|{v(p)}|"
                                f"01|{v(valor)}|7,60|{v(c)}|{CTA_SERV_REC}||")
        b.fecha()
        return b

    def bloco_c(self):
        r, t = self.r, self.totais
        getbits = r.getrandbits
        b = Bloco("C", self.numero)
        linhas = b.linhas
        append = linhas.append
        linhas += ["|C001|0|", f"|C010|{self.cnpj}|2|"]
        vendas, compras = self.corpos_c170(True), self.corpos_c170(False)
        n = self.documentos
        clientes, fornecedores = self.clientes, self.fornecedores
        nc, nf = len(clientes), len(fornecedores)
        chaves_forn = self.chaves_forn
        nfe = Chaves(self.cuf, self.cnpj, "55", 1)
        nfce = Chaves(self.cuf, self.cnpj, "65", 2)
        num_nfe, num_nfce, num_imp = 10000, 50000, 900000
        rec_01 = rec_z = rec_m = cred_01 = pis_t = cof_t = vol_nfce = 0
        n_itens = ITENS_POR_NOTA
        for i in range(n):
            dia = 1 + i * 31 // n
            dt = data(dia)
            sorte = getbits(10)
            if sorte < 123:  # NFC-e: its totals by CFOP and CST instead of items
                num_nfce += 1
                tributado = r.randrange(500, 40000)
                outro = r.randrange(200, 8000) if sorte < 60 else 0
                total = tributado + outro
                p, c = pis(tributado), cofins(tributado)
                bc = tributado
                append(f"|C100|1|0||65|00|2|{num_nfce}|{nfce.chave(num_nfce, getbits(26) % 100000000)}|{dt}|{dt}|"
                       f"{v(total)}|0|0,00|0,00|{v(total)}|9|0,00|0,00|0,00|{v(bc)}|{v(bc * 18 // 100)}|0,00|0,00|"
                       f"0,00|{v(p)}|{v(c)}|0,00|0,00|")
                append(f"|C175|5102|{v(tributado)}|0,00|01|{v(tributado)}|1,6500|||{v(p)}|01|{v(tributado)}|7,6000|||"
                       f"{v(c)}|{CTA_VENDA}||")
                if outro:
                    append(f"|C175|5405|{v(outro)}|0,00|04|0,00|0,0000|||0,00|04|0,00|0,0000|||0,00|{CTA_MONO}||")
                rec_01 += tributado
                rec_m += outro
                pis_t += p
                cof_t += c
                vol_nfce += total
                continue
            if sorte < 135:  # cancelled: only its identification
                num_nfe += 1
                append(f"|C100|1|0||55|02|1|{num_nfe}|{nfe.chave(num_nfe, getbits(26) % 100000000)}"
                       "|||||||||||||||||||||")
                continue
            venda = sorte < 780
            importacao = not venda and sorte >= 1020
            if venda:
                corpos = vendas
                num_nfe += 1
                numero = num_nfe
                part = clientes[getbits(20) % nc]
                cabeca = f"|C100|1|0|{part}|55|00|1|{numero}|{nfe.chave(numero, getbits(26) % 100000000)}|{dt}|{dt}|"
            elif importacao:
                corpos = compras
                num_imp += 1
                numero = num_imp
                part = self.estrangeiros[sorte & 1]
                cabeca = f"|C100|0|0|{part}|55|00|1|{numero}|{nfe.chave(numero, getbits(26) % 100000000)}|{dt}|{dt}|"
            else:
                corpos = compras
                k = getbits(20) % nf
                part = fornecedores[k]
                numero = 1 + getbits(20)
                entrada = data(min(31, dia + (sorte & 3)))
                cabeca = (f"|C100|0|1|{part}|55|00|1|{numero}|{chaves_forn[k].chave(numero, getbits(26) % 100000000)}|"
                          f"{dt}|{entrada}|")
            k = n_itens[getbits(6)]
            escolhidos = [corpos[getbits(13)] for _ in range(k)]
            total = bc = icms = p = c = 0
            for _, valor, b_icms, v_icms, vp, vc, classe in escolhidos:
                total += valor
                bc += b_icms
                icms += v_icms
                p += vp
                c += vc
                if classe == "T":
                    rec_01 += valor
                elif classe == "Z":
                    rec_z += valor
                elif classe == "M":
                    rec_m += valor
                elif classe == "CT":
                    cred_01 += valor
            if venda:
                pis_t += p
                cof_t += c
            append(f"{cabeca}{v(total)}|{sorte & 1}|0,00|0,00|{v(total)}|9|0,00|0,00|0,00|{v(bc)}|{v(icms)}|"
                   f"0,00|0,00|0,00|{v(p)}|{v(c)}|0,00|0,00|")
            if sorte % 20 == 3:
                append(f"|C110|{1 + (sorte & 1)}|PEDIDO {numero % 100000} ENTREGA NO ENDEREÇO DO DESTINATÁRIO|")
            if sorte % 400 == 7:
                append("|C111|00012345620244036100|1|")
            if importacao:
                append(f"|C120|0|25{numero:08d}|{v(p)}|{v(c)}||")
            n_item = 0
            for corpo in escolhidos:
                n_item += 1
                append(f"|C170|{n_item}|{corpo[0]}")
            if len(linhas) >= Bloco.LOTE:
                b.descarrega()
                linhas = b.linhas
                append = linhas.append
        t["receita_01"] += rec_01
        t["receita_Z"] += rec_z
        t["receita_M"] += rec_m
        t["credito_01"] += cred_01
        t["receita_C"] += rec_01 + rec_z + rec_m
        t["docs_pis"] += pis_t
        t["docs_cofins"] += cof_t
        t["nfce"] += vol_nfce
        b.descarrega()
        self.vendas_veiculos(b)
        self.consolidados(b)
        self.energia_c500(b)
        b.fecha()
        return b

    def vendas_veiculos(self, b):
        """The rare sale of a used vehicle of the fleet: one item and the vehicle's
        one-character C175."""
        r, t = self.r, self.totais
        nfe = Chaves(self.cuf, self.cnpj, "55", 3)
        for i in range(max(1, self.documentos // 5000)):
            numero = 700 + i
            valor = r.randrange(3500000, 9000000)
            comprador = self.clientes[r.randrange(len(self.clientes))]
            dt = data(5 + i % 25)
            b.linhas.append(f"|C100|1|0|{comprador}|55|00|3|{numero}|{nfe.chave(numero, r.randrange(10**8))}|{dt}|{dt}|"
                            f"{v(valor)}|0|0,00|0,00|{v(valor)}|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                            f"0,00|0,00|")
            b.linhas.append(f"|C170|1|{self.veiculo}|PLACA ABC{r.randrange(1000, 9999)}|1,00000|UN|{v(valor)}|0,00|0|041|"
                            f"5551||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|08|0,00||||0,00|08|0,00||||0,00|"
                            f"{CTA_VENDA}|")
            b.linhas.append(f"|C175|1|{cnpj(f'{r.randrange(10000000, 99999999)}0001')}|{self.uf}|"
                            f"9BD{r.randrange(10**14):014d}|")
            t["receita_C"] += valor

    def consolidados(self, b):
        """Sales notes of model 02, the fiscal printers and their consolidation."""
        r, t = self.r, self.totais
        linhas = b.linhas
        n = self.documentos
        itens = self.itens

        def venda_tributada():
            codigo, _, _, classe, preco = itens[r.randrange(len(itens))]
            return codigo, preco * r.randrange(20, 400)

        # C380: the notes of model 02 of a day, numbers in sequence.
        numero = 1
        grupos = max(1, n * 24 // 1000)
        for grupo in range(grupos):
            dia = 1 + grupo * 31 // grupos
            docs = r.randrange(10, 80)
            partes = [venda_tributada() for _ in range(r.randrange(3, 6))]
            total = sum(valor for _, valor in partes)
            canc = r.randrange(0, 3000)
            if numero + docs - 1 > 999999:
                numero = 1  # a new series of notes: the numbers have six digits
            linhas.append(f"|C380|02|{data(dia)}|{data(dia)}|{numero}|{numero + docs - 1}|{v(total)}|{v(canc)}|")
            numero += docs
            for codigo, valor in partes:
                linhas.append(f"|C381|01|{codigo}|{v(valor)}|{v(valor)}|1,6500|||{v(pis(valor))}|{CTA_VENDA}|")
            for codigo, valor in partes:
                linhas.append(f"|C385|01|{codigo}|{v(valor)}|{v(valor)}|7,6000|||{v(cofins(valor))}|{CTA_VENDA}|")
            t["receita_01"] += total
            t["receita_C"] += total

        # C400: fiscal printers, each with a daily reduction every day of the month; at
        # most 999 of them, the numbers ECF_CX has room for.
        for caixa in range(1, min(999, max(1, round(n * 22 / 1000 / 31))) + 1):
            serie = f"BE{self.numero:02d}{caixa:04d}{r.randrange(10**10):010d}"
            linhas.append(f"|C400|2D|MP-4200 TH FI II|{serie}|{caixa}|")
            gt = r.randrange(10**8, 10**9)
            crz = r.randrange(100, 5000)
            coo = r.randrange(1000, 100000)
            for dia in range(1, 32):
                partes = [venda_tributada() for _ in range(r.randrange(2, 6))]
                total = sum(valor for _, valor in partes)
                gt += total
                crz += 1
                coo += r.randrange(50, 400)
                linhas.append(f"|C405|{data(dia)}|{1 + caixa % 3}|{crz}|{coo % 1000000}|{v(gt)}|{v(total)}|")
                for codigo, valor in partes:
                    linhas.append(f"|C481|01|{v(valor)}|{v(valor)}|1,6500|||{v(pis(valor))}|{codigo}|{CTA_VENDA}|")
                for codigo, valor in partes:
                    linhas.append(f"|C485|01|{v(valor)}|{v(valor)}|7,6000|||{v(cofins(valor))}|{codigo}|{CTA_VENDA}|")
                t["receita_01"] += total
                t["receita_C"] += total

        # C490: the printers' month by item.
        for grupo in range(max(1, n * 10 // 1000)):
            linhas.append(f"|C490|{DT_INI}|{DT_FIN}|2D|")
            partes = [venda_tributada() for _ in range(6)]
            for codigo, valor in partes:
                linhas.append(f"|C491|{codigo}|01|5102|{v(valor)}|{v(valor)}|1,6500|||{v(pis(valor))}|{CTA_VENDA}|")
            for codigo, valor in partes:
                linhas.append(f"|C495|{codigo}|01|5102|{v(valor)}|{v(valor)}|7,6000|||{v(cofins(valor))}|{CTA_VENDA}|")
            total = sum(valor for _, valor in partes)
            t["receita_01"] += total
            t["receita_C"] += total

    def energia_c500(self, b):
        """Electricity bills, each with its PIS and COFINS credit."""
        r, t = self.r, self.totais
        contas = max(1, self.documentos * 2 // 100)
        for i in range(contas):
            valor = r.randrange(20000, 300000)
            icms = valor * 18 // 100
            p, c = pis(valor), cofins(valor)
            dia = 1 + i * 28 // contas
            b.linhas += [f"|C500|{self.energia[0]}|06|00|U||{r.randrange(10**6, 10**9)}|{data(dia)}|{data(dia + 3)}|"
                         f"{v(valor)}|{v(icms)}||{v(p)}|{v(c)}||",
                         f"|C501|50|{v(valor)}|04|{v(valor)}|1,6500|{v(p)}|{CTA_ENERGIA}|",
                         f"|C505|50|{v(valor)}|04|{v(valor)}|7,6000|{v(c)}|{CTA_ENERGIA}|"]
            t["credito_04"] += valor

    def bloco_d(self):
        r, t = self.r, self.totais
        b = Bloco("D", self.numero)
        linhas = b.linhas
        linhas += ["|D001|0|", f"|D010|{self.cnpj}|"]
        n = self.documentos * 20 // 100
        for i in range(n):
            dia = 1 + i * 31 // n
            k = r.randrange(len(self.transportadoras))
            numero = r.randrange(1, 10**9)
            valor = r.randrange(3000, 30000)
            p, c = pis(valor), cofins(valor)
            chave = self.chaves_tra[k].chave(numero, r.getrandbits(26) % 100000000)
            linhas += [f"|D100|0|1|{self.transportadoras[k]}|57|00|1||{numero}|{chave}|{data(dia)}|"
                       f"{data(min(31, dia + 1))}|0||{v(valor)}|0,00|1|{v(valor)}|{v(valor)}|{v(valor * 12 // 100)}|"
                       f"0,00||{CTA_FRETE}|",
                       f"|D101|0|{v(valor)}|50|07|{v(valor)}|1,6500|{v(p)}|{CTA_FRETE}|",
                       f"|D105|0|{v(valor)}|50|07|{v(valor)}|7,6000|{v(c)}|{CTA_FRETE}|"]
            t["credito_07"] += valor
        # Telecom bills: D500 beside the D010; their D501 and D505 are not carried.
        for i in range(max(2, self.documentos * 12 // 1000)):
            valor = r.randrange(5000, 100000)
            p, c = pis(valor), cofins(valor)
            dia = 1 + i % 28
            linhas += [f"|D500|0|1|{self.telefonia[i % 2]}|22|00|U|0|{r.randrange(1, 10**9)}|{data(dia)}|{data(dia)}|"
                       f"{v(valor)}|0,00|{v(valor)}|0,00|0,00|0,00|{v(valor)}|{v(valor * 25 // 100)}||{v(p)}|{v(c)}|",
                       f"|D501|50|{v(valor)}|13|{v(valor)}|1,6500|{v(p)}|{CTA_TELEFONE}|",
                       f"|D505|50|{v(valor)}|13|{v(valor)}|7,6000|{v(c)}|{CTA_TELEFONE}|"]
            t["credito_13"] += valor
        b.fecha()
        return b

    def bloco_f(self):
        r, t = self.r, self.totais
        b = Bloco("F", self.numero)
        linhas = b.linhas
        linhas += ["|F001|0|", f"|F010|{self.cnpj}|"]
        n = max(3, self.documentos * 16 // 100)
        for i in range(n):
            dia = 1 + i * 31 // n
            if i % 5:
                valor = r.randrange(2000, 40000)
                p, c = pis(valor), cofins(valor)
                linhas.append(f"|F100|0|{self.locadores[i % 3]}||{data(dia)}|{v(valor)}|50|{v4(valor)}|1,6500|{v(p)}|"
                              f"50|{v4(valor)}|7,6000|{v(c)}|05|0|{CTA_ALUGUEL}|CC{self.numero:03d}|"
                              f"ALUGUEL DO GALPÃO {i % 7 + 1} - CONTRATO {1000 + i % 13}|")
                t["credito_05"] += valor
            else:
                valor = r.randrange(5000, 200000)
                p, c = pis(valor), cofins(valor)
                linhas.append(f"|F100|1|{self.clientes[i % len(self.clientes)]}||{data(dia)}|{v(valor)}|01|{v4(valor)}|"
                              f"1,6500|{v(p)}|01|{v4(valor)}|7,6000|{v(c)}|||{CTA_ALUG_REC}||"
                              f"CESSÃO DE ESPAÇO EM GÔNDOLA - {r.choice(NOMES)}|")
                t["receita_01"] += valor
                t["receita_F"] += valor
        # Revenue of a side activity on the cash basis.
        for i in range(max(1, self.documentos // 100)):
            valor = r.randrange(10000, 500000)
            linhas.append(f"|F550|{v(valor)}|01|0,00|{v(valor)}|0,6500|{v(valor * 65 // 10000)}|01|0,00|{v(valor)}|"
                          f"3,0000|{v(valor * 3 // 100)}|55|5102|{CTA_VENDA}|VENDAS DA LOJA DE CONVENIÊNCIA|")
            t["receita_51"] += valor
            t["receita_F"] += valor
        b.fecha()
        return b

    def bloco_m(self):
        """The file's apportionment, from its documents' totals. Every file has the same
        main keys, so the consolidation sums them; two bases of nature 01 and CST 50,
        and two accounts of CST 06, repeat a key within the file."""
        t = self.totais
        b = Bloco("M", self.numero)
        linhas = b.linhas
        linhas.append("|M001|0|")
        naturezas = [("01", t["credito_01"], "MERCADORIAS ADQUIRIDAS PARA REVENDA"),
                     ("03", t["credito_03"], "SERVIÇOS UTILIZADOS COMO INSUMO"),
                     ("04", t["credito_04"], "ENERGIA ELÉTRICA CONSUMIDA"),
                     ("05", t["credito_05"], "ALUGUÉIS DE PRÉDIOS"),
                     ("07", t["credito_07"], "FRETES NA OPERAÇÃO DE VENDA"),
                     ("13", t["credito_13"], "OUTRAS OPERAÇÕES COM DIREITO A CRÉDITO")]
        base_cred = sum(valor for _, valor, _ in naturezas)
        base_nc = t["receita_01"]
        base_cum = t["receita_51"]
        for m100, aliq in (("M1", 165), ("M5", 760)):
            credito = (base_cred * aliq + 5000) // 10000
            cont_nc = (base_nc * aliq + 5000) // 10000
            desc = min(credito, cont_nc)
            parcial = "1" if desc < credito else "0"
            linhas.append(f"|{m100}00|101|0|{v(base_cred)}|{aliq // 100},{aliq % 100:02d}00|||{v(credito)}|0,00|0,00|0,00|"
                          f"{v(credito)}|{parcial}|{v(desc)}|{v(credito - desc)}|")
            for nat, valor, descricao in naturezas:
                if nat == "01":  # the purchases for resale in two lines of one key
                    metade = valor // 3
                    for parte, texto in ((metade, descricao), (valor - metade, descricao + " - CD")):
                        linhas.append(f"|{m100}05|01|50|{v(parte)}|0,00|{v(parte)}|{v(parte)}|||{texto}|")
                else:
                    linhas.append(f"|{m100}05|{nat}|50|{v(valor)}|0,00|{v(valor)}|{v(valor)}|||{descricao}|")
        # Contributions: M200 and M600 with what is paid, by revenue code and by
        # contribution code.
        for m2, m2filhos, aliq, aliq_cum, cod_rec, cod_rec_cum in (("M200", "M2", 165, 65, "691201", "810902"),
                                                                     ("M600", "M6", 760, 300, "585601", "217201")):
            credito = (base_cred * aliq + 5000) // 10000
            cont_nc = (base_nc * aliq + 5000) // 10000
            cont_cum = (base_cum * aliq_cum + 5000) // 10000
            desc = min(credito, cont_nc)
            devida = cont_nc - desc
            linhas.append(f"|{m2}|{v(cont_nc)}|{v(desc)}|0,00|{v(devida)}|0,00|0,00|{v(devida)}|{v(cont_cum)}|0,00|"
                          f"0,00|{v(cont_cum)}|{v(devida + cont_cum)}|")
            if devida:
                linhas.append(f"|{m2filhos}05|08|{cod_rec}|{v(devida)}|")
            if cont_cum:
                linhas.append(f"|{m2filhos}05|12|{cod_rec_cum}|{v(cont_cum)}|")
            linhas.append(f"|{m2filhos}10|01|{v(base_nc)}|{v(base_nc)}|0,00|0,00|{v(base_nc)}|{aliq // 100},{aliq % 100:02d}00"
                          f"|||{v(cont_nc)}|0,00|0,00|0,00|0,00|{v(cont_nc)}|")
            linhas.append(f"|{m2filhos}10|51|{v(base_cum)}|{v(base_cum)}|0,00|0,00|{v(base_cum)}|"
                          f"{aliq_cum // 100},{aliq_cum % 100:02d}00|||{v(cont_cum)}|0,00|0,00|0,00|0,00|{v(cont_cum)}|")
            if self.numero % 3 == 0:
                linhas.append(f"|{m2filhos}15|1|1000,00|01|PROC{self.numero:04d}|EXCLUSÃO DE RECEITA DE VENDAS CANCELADAS|"
                              f"{DT_FIN}|{CTA_VENDA}|{self.cnpj}|AJUSTE DA BASE DO MÊS|")
                linhas.append(f"|{m2filhos}20|0|{v(aliq * 10 // 100)}|06|PROC{self.numero:04d}|"
                              f"ESTORNO DE CONTRIBUIÇÃO SOBRE DEVOLUÇÕES|{DT_FIN}|")
        # Revenues not subject to the contributions: two accounts of CST 06, one of 04.
        for m4, m4filho in (("M400", "M410"), ("M800", "M810")):
            zero, mono = t["receita_Z"], t["receita_M"]
            terco = zero // 3
            linhas.append(f"|{m4}|06|{v(terco)}|{CTA_ZERO}|VENDAS À ALÍQUOTA ZERO - HORTIFRÚTI|")
            linhas.append(f"|{m4filho}|105|{v(terco)}|{CTA_ZERO}|PRODUTOS HORTÍCOLAS E FRUTAS|")
            linhas.append(f"|{m4}|06|{v(zero - terco)}|{CTA_ZERO}|VENDAS À ALÍQUOTA ZERO - CESTA BÁSICA|")
            linhas.append(f"|{m4filho}|105|{v((zero - terco) // 4)}|{CTA_ZERO}|PRODUTOS HORTÍCOLAS E FRUTAS|")
            linhas.append(f"|{m4filho}|121|{v(zero - terco - (zero - terco) // 4)}|{CTA_ZERO}|ARROZ, FEIJÃO E FARINHA|")
            linhas.append(f"|{m4}|04|{v(mono)}|{CTA_MONO}|VENDAS DE BEBIDAS FRIAS - MONOFÁSICO|")
            linhas.append(f"|{m4filho}|201|{v(mono)}|{CTA_MONO}|ÁGUAS, REFRIGERANTES E CERVEJAS|")
        # The engine's block M takes the records in this file order: M100 before M105,
        # M200 before its children, M500 before M505.
        ordem = {"M100": 0, "M105": 0, "M200": 1, "M205": 1, "M210": 1, "M215": 1, "M220": 1,
                 "M400": 2, "M410": 2, "M500": 3, "M505": 3, "M600": 4, "M605": 4, "M610": 4, "M615": 4,
                 "M620": 4, "M800": 5, "M810": 5}
        b.linhas = [linhas[0]] + sorted(linhas[1:], key=lambda linha: ordem[linha[1:5]])
        b.fecha()
        return b

    def bloco_1(self):
        t = self.totais
        b = Bloco("1", self.numero)
        linhas = b.linhas
        linhas.append("|1001|0|")
        n = self.numero
        linhas.append(f"|1010|00012345620244036100|SEÇÃO JUDICIÁRIA DE SÃO PAULO|01|02|"
                      f"Exclusão do ICMS da base de cálculo > PIS={mil(15000 + 1000 * n)} e COFINS={mil(69091 + 4606 * n)}|"
                      "15032024|")
        if n % 2 == 0:
            linhas.append(f"|1010|50001234520234025101|SEÇÃO JUDICIÁRIA DO RIO DE JANEIRO|03|01|"
                          f"Compensação de créditos > PIS={mil(30000 + 500 * n)} e COFINS={mil(138182 + 2303 * n)}|10102023|")
        if n % 3 == 1:
            linhas.append(f"|1010|{n:04d}{'5678920244036100'}|SEÇÃO JUDICIÁRIA DE {CIDADES[n % len(CIDADES)][0]}|0{n % 9 + 1}|"
                          f"02|Crédito sobre insumos > PIS={mil(4000 + n)} e COFINS={mil(18424 + n)}|20062024|")
        linhas.append("|1020|10880900001202511|01|20022025|")
        linhas.append(f"|1020|1088090{n:04d}202588|01|1{n % 9}022025|")
        if n % 4 == 0:
            linhas.append(f"|1050|{DT_FIN}|01|{self.cnpj}|1500,00|1500,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                          f"0,00|01||AJUSTE DE EXCLUSÃO DE VENDAS CANCELADAS|")
        for registro in ("1100", "1500"):
            fator = 165 if registro == "1100" else 760
            for periodo, peso in (("102024", 7), ("112024", 9), ("122024", 11)):
                apurado = (t["credito_01"] // 10) * peso // 10 * fator // 10000
                descontado = apurado // 2
                linhas.append(f"|{registro}|{periodo}|01||101|{v(apurado)}|0,00|{v(apurado)}|{v(descontado)}|0,00|0,00|"
                              f"{v(apurado - descontado)}|{v(apurado - descontado)}|0,00|0,00|0,00|0,00|0,00|")
        linhas.append(f"|1900|{self.cnpj}|55|1||00|{v(t['receita_C'] - t['nfce'])}|{max(1, self.documentos // 2)}|01|01|5102|"
                      f"VENDAS COM NF-E|{CTA_VENDA}|")
        linhas.append(f"|1900|{self.cnpj}|65|2||00|{v(t['nfce'])}|{max(1, self.documentos * 3 // 10)}|01|01|5102||"
                      f"{CTA_VENDA}|")
        linhas.append(f"|1900|{self.cnpj}|02|||00|0,00|0|06|06|||{CTA_ZERO}|")
        b.fecha()
        return b

    def bloco_0(self):
        t = self.totais
        b = Bloco("0", self.numero)
        cidade = CIDADES[self.numero % len(CIDADES)]
        b.linhas += [
            f"|0000|006|0|||{DT_INI}|{DT_FIN}|{EMPRESA}|{self.cnpj}|{self.uf}|{self.cod_mun}||00|2|",
            "|0001|0|",
            "|0100|MARIA DA CONCEIÇÃO SOUZA|12345678909|1SP123456O8|11222444000198|01310100|AVENIDA PAULISTA|1000|"
            "SALA 12|BELA VISTA|1133334444||contabil@exemplo.com.br|3550308|",
            "|0110|1|1|1||",
            f"|0140|{self.cod_est}|{EMPRESA} - {self.nome_est}|{self.cnpj}|{self.uf}|"
            f"{110042490000 + self.numero * 7919}|{cidade[2]}|||",
        ]
        b.linhas += self.p150
        b.linhas += ["|0190|UN|UNIDADE|", "|0190|KG|QUILOGRAMA|"]
        b.linhas += self.p200
        b.linhas += ["|0400|5102|VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS|",
                     "|0400|1102|COMPRA PARA COMERCIALIZAÇÃO|",
                     "|0450|1|DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL|",
                     "|0450|2|ENTREGA AGENDADA CONFORME PEDIDO DO CLIENTE|"]
        for natureza, ind, nivel, codigo, nome, referencia in CONTAS:
            b.linhas.append(f"|0500|01012020|{natureza}|{ind}|{nivel}|{codigo}|{nome}|{referencia}||")
        # Accounts of the establishment's own cost centre: one chart line per file.
        b.linhas.append(f"|0500|01012020|04|A|5|4.02.09.{self.numero + 1:02d}.01|"
                        f"DESPESAS GERAIS - {self.nome_est}|3.03.01.01.99|{self.cnpj}|")
        receita_a, receita_c, receita_f = t["receita_A"], t["receita_C"], t["receita_F"]
        b.linhas.append(f"|0900|{v(receita_a)}|0,00|{v(receita_c)}|{v(t['receita_Z'] + t['receita_M'])}|0,00|0,00|"
                        f"{v(receita_f)}|0,00|0,00|0,00|0,00|0,00|{v(receita_a + receita_c + receita_f)}|"
                        f"{v(t['receita_Z'] + t['receita_M'])}|")
        b.fecha()
        return b

    def escreve(self, caminho, fim="\r\n"):
        blocos = [self.bloco_a(), self.bloco_c(), self.bloco_d(), self.bloco_f(), self.bloco_m(), self.bloco_1()]
        blocos.insert(0, self.bloco_0())
        contagem = collections.Counter()
        for bloco in blocos:
            contagem.update(bloco.contagem)
        linhas = sum(bloco.quantidade for bloco in blocos)
        nove = ["|9001|0|"]
        contagem["9001"] += 1
        codigos = list(contagem)
        nove += [f"|9900|{codigo}|{contagem[codigo]}|" for codigo in codigos]
        d = len(codigos)
        nove += [f"|9900|9900|{d + 3}|", "|9900|9990|1|", "|9900|9999|1|", f"|9990|{d + 6}|"]
        nove.append(f"|9999|{linhas + len(nove) + 1}|")
        with open(caminho, "wb") as arquivo:
            for bloco in blocos:
                for pedaco in bloco.pedacos:
                    arquivo.write(pedaco if fim == "\r\n" else pedaco.replace(b"\r\n", fim.encode()))
            arquivo.write((fim.join(nove) + fim).encode("cp1252"))


def main():
    argumentos = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumentos.add_argument("pasta", help="folder that receives matriz.txt and filial1.txt ... filialN.txt")
    argumentos.add_argument("--filiais", type=int, default=3, help="branch files (default 3)")
    argumentos.add_argument("--tamanho-mb", type=float, default=64,
                            help="total size of all files in MiB, about (default 64)")
    argumentos.add_argument("--semente", type=int, default=20250131, help="seed of the generators")
    argumentos.add_argument("--perfil", choices=["leiaute", "erp"], default="leiaute",
                            help="the lines in the layout's form (default) or as ERPs write them")
    a = argumentos.parse_args()
    global PERFIL
    PERFIL = a.perfil
    os.makedirs(a.pasta, exist_ok=True)
    pesos = [2] + [1] * a.filiais
    total = a.tamanho_mb * 1024 * 1024
    for numero, peso in enumerate(pesos):
        nome = "matriz.txt" if numero == 0 else f"filial{numero}.txt"
        # In the ERP profile, the last branch file ends its lines with LF alone.
        fim = "\n" if a.perfil == "erp" and numero == len(pesos) - 1 and numero > 0 else "\r\n"
        Arquivo(numero, total * peso / sum(pesos), a.semente).escreve(os.path.join(a.pasta, nome), fim)


if __name__ == "__main__":
    main()
