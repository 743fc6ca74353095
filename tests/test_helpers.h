#pragma once
// Checks the kind, the exact message and, where given, the location of an error in one line.

#include <gtest/gtest.h>

#include "common/errors.h"

#define EXPECT_THROW_MSG(stmt, Tipo, mensagem)                                  \
  do {                                                                          \
    try {                                                                       \
      stmt;                                                                     \
      ADD_FAILURE() << "no " #Tipo " thrown by " #stmt;                         \
    } catch (const Tipo& e_) {                                                  \
      EXPECT_EQ(std::string(e_.what()), std::string(mensagem));                 \
    }                                                                           \
  } while (0)

#define EXPECT_THROW_AT(stmt, Tipo, mensagem, arquivo, linha)                   \
  do {                                                                          \
    try {                                                                       \
      stmt;                                                                     \
      ADD_FAILURE() << "no " #Tipo " thrown by " #stmt;                         \
    } catch (const Tipo& e_) {                                                  \
      EXPECT_EQ(std::string(e_.what()), std::string(mensagem));                 \
      EXPECT_EQ(e_.Arquivo(), std::string(arquivo));                            \
      EXPECT_EQ(e_.Linha(), linha);                                             \
    }                                                                           \
  } while (0)
