#include "engine/uClassUnificaArquivo.h"
