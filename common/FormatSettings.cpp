/*
 * Returns one shared settings object, built on first call.
 */
#include "common/FormatSettings.h"

const TFormatSettings& FormatSettings() {
  static const TFormatSettings configuracoes;
  return configuracoes;
}
