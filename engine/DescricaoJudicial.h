#pragma once
// The decision description of a judicial process (DESC_DEC_JUD of 1010) declared by
// several files. A description reads: a free text, ">", a first label, "=", "R$" and
// an amount, " e ", a second label, "=", "R$" and an amount; for example
//   Acao X > PIS=R$150,00 e COFINS=R$690,00
// Merging two of them sums the amounts of equal labels.

#include <string>
#include <string_view>

// The present description merged with a line's. Amounts of equal labels are summed;
// amounts of different labels, or whose sum is not above zero, are both written.
// Amounts are written as money ("R$1.234,50", a negative one "-R$1.234,50") and read
// back with their thousands separators. When either description lacks a marker the
// merge reads by, the present one is kept as it is: merging it would replace both
// free texts with an empty template. Never fails; the result may be longer than the
// field allows, which its rendering reports.
std::string MesclaDescricaoJudicial(std::string_view VfAtual, std::string_view VfNova);
