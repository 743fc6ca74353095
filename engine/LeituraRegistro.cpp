/*
 * Names a failed field read by record code, position and rendered name, passing the line's field
 * only when that position exists.
 */
#include "engine/LeituraRegistro.h"

void NomeiaCampoLido(EVantrel& erro, const TEFD_RegistroBase& r, const TListaCampos& c, int posicao) {
  const bool temCampo = posicao < c.Count();
  erro.NomeiaCampo("Registro " + std::string(CodigoRegistro(r.Reg())) + ", campo " + std::to_string(posicao) + " (" +
                       r.NomeRenderizado(posicao) + "): ",
                   temCampo, temCampo ? c[posicao] : std::string_view());
}
