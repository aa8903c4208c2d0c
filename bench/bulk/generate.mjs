// SPDX-License-Identifier: MIT
// Writes N lines of CPFs and CNPJs as a customer file holds them, to
// standard output: bare and in their masks, numeric and alphanumeric CNPJs,
// half of them with the right check digits. The same N gives the same file.
//   node generate.mjs N > numbers.txt

const count = Number(process.argv[2] ?? 1000000);
let seed = 20261222;
const random = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % n;
};

const alphabet = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
// Weights falling to 2 and starting again at 9, from the left; each
// character counts as its code minus 48.
const checkDigit = (chars, first) => {
    let sum = 0;
    let weight = first;
    for (const c of chars) {
        sum += weight * (c.charCodeAt(0) - 48);
        weight = weight === 2 ? 9 : weight - 1;
    }
    const r = sum % 11;
    return r < 2 ? '0' : String(11 - r);
};

const lines = [];
for (let i = 0; i < count; ++i) {
    const kind = random(10); // 0-3 CPF, 4-8 numeric CNPJ, 9 alphanumeric CNPJ
    const cpf = kind < 4;
    let base = '';
    for (let k = 0; k < (cpf ? 9 : 12); ++k)
        base += alphabet[random(kind === 9 && k < 12 ? 36 : 10)];
    let number = base + checkDigit(base, cpf ? 10 : 5);
    number += checkDigit(number, cpf ? 11 : 6);
    if (random(2))
        number = number.slice(0, -1) + String((Number(number.at(-1)) + 1) % 10);
    if (random(2)) {
        number = cpf
            ? `${number.slice(0, 3)}.${number.slice(3, 6)}.${number.slice(6, 9)}-${number.slice(9)}`
            : `${number.slice(0, 2)}.${number.slice(2, 5)}.${number.slice(5, 8)}/${number.slice(8, 12)}-${number.slice(12)}`;
    }
    lines.push(number);
}
process.stdout.write(lines.join('\n') + '\n');
