/* SPDX-License-Identifier: MIT */
/* Every text the programs write, apart from the matrices. Plain C, so that
 * the cost check's yardstick (tests/cost/plain.c) writes the same texts. */
#ifndef ZPRAVY_H
#define ZPRAVY_H

static const char VELIKOST[] = "Velikost matice: %d\n";
static const char NACTENA[] = "Nactena matice:\n";
static const char ELIMINACE[] = "Eliminace...\n";
static const char SPATNA_VELIKOST[] = "Spatna velikost, konec...\n";
static const char CHYBA_OTEVRENI[] = "Chyba pri otevreni souboru \n";
static const char CHYBA_UZAVRENI[] = "\nChyba pri uzavreni souboru";
static const char CHYBA_ALOKACE[] = "Chyba pri alokaci pameti\n";

#endif
