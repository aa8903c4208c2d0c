// SPDX-License-Identifier: MIT
// The peer of `validador --check` for the bulk benchmark: Node's
// cpf-cnpj-validator doing the same job, read every line of standard input
// and answer each with the same caption, a TAB and the line. Given its best
// chance: the whole input read at once, the whole output written at once.
//   node peer.mjs < numbers.txt > answers.txt

import { readFileSync, writeSync } from 'node:fs';
import { cpf, cnpj } from 'cpf-cnpj-validator';

const input = readFileSync(0, 'utf8');
const lines = input.split('\n');
if (lines.at(-1) === '')
    lines.pop();
const out = new Array(lines.length);
for (let i = 0; i < lines.length; ++i) {
    let line = lines[i];
    if (line.endsWith('\r'))
        line = line.slice(0, -1);
    // Up to 11 digits is a CPF, more is a CNPJ; letters may make a CNPJ.
    const digits = line.replace(/[^0-9]/g, '').length;
    let caption;
    if (digits === 0)
        caption = 'Erro';
    else if (digits <= 11)
        caption = cpf.isValid(line) ? 'CPF Verdadeiro'
                : cnpj.isValid(line) ? 'CNPJ Verdadeiro' : 'CPF Falso';
    else
        caption = cnpj.isValid(line) ? 'CNPJ Verdadeiro' : 'CNPJ Falso';
    out[i] = `${caption}\t${line}\n`;
}
const text = out.join('');
const bytes = Buffer.from(text, 'utf8');
for (let at = 0; at < bytes.length;)
    at += writeSync(1, bytes, at);
process.exitCode = out.some((l) => !l.includes('Verdadeiro')) ? 1 : 0;
