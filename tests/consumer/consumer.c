/* SPDX-License-Identifier: MIT */
/* A plain C program using the C library as any other would: one text, its
 * explanation in a column of CPFs, and a column of three texts, one of them
 * missing, in one call. Exits 0 when every answer is right; prints the
 * library's version, for the test to compare. */

#include <validador.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    int right = 1;
    const char cnpj[] = "12.ABC.345/01DE-35";
    right &= validador_verificar(cnpj, strlen(cnpj)) == VALIDADOR_CNPJ_VALIDO;

    validador_explicacao e;
    e.tamanho = sizeof e;
    right &= validador_explicar("1234567890", 10, VALIDADOR_TIPO_CPF, &e) == VALIDADOR_OK;
    right &= strcmp(e.titulo, "CPF Falso") == 0 && strcmp(e.formatado, "012.345.678-90") == 0;
    printf("explicar: %s, %s, %s\n", e.titulo, e.palavras, e.formatado);

    const char data[] = "123.456.789-0911222333000181";
    const int32_t offsets[] = { 0, 14, 14, 28 };
    const uint8_t validity = 0x5; /* the second text is missing */
    validador_textos column;
    memset(&column, 0, sizeof column);
    column.tamanho = sizeof column;
    column.n = 3;
    column.dados = data;
    column.deslocamentos32 = offsets;
    column.validade = &validity;
    uint8_t answers[3];
    right &= validador_verificar_lote(&column, answers) == VALIDADOR_OK;
    right &= answers[0] == VALIDADOR_CPF_VALIDO && answers[1] == VALIDADOR_AUSENTE
            && answers[2] == VALIDADOR_CNPJ_VALIDO;
    printf("lote: %s, ausente, %s\n", validador_titulo(answers[0]), validador_titulo(answers[2]));

    printf("version: %s\n", validador_versao());
    printf("kernel: %s\n", validador_kernel());
    return right ? 0 : 1;
}
