// SPDX-License-Identifier: MIT
// Writes N lines as a customer file holds them, to standard output: CPFs and
// CNPJs bare and in their masks, numeric and alphanumeric, about half of them
// with the right check digits; numbers whose leading zeros a spreadsheet
// dropped, numbers inside other text, repeated digits, and junk (empty
// cells, names, phones, dates). A quarter of the lines end in CRLF. The same
// N gives the same file.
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

// A number with its check digits, spoilt half of the time.
const number = (cpf, letters) => {
    let base = '';
    for (let k = 0; k < (cpf ? 9 : 12); ++k)
        base += alphabet[random(letters ? 36 : 10)];
    if (letters && !/[A-Z]/.test(base))
        base = 'A' + base.slice(1);
    let n = base + checkDigit(base, cpf ? 10 : 5);
    n += checkDigit(n, cpf ? 11 : 6);
    if (random(2))
        n = n.slice(0, -1) + String((Number(n.at(-1)) + 1) % 10);
    return n;
};
const masked = (n) => n.length === 11
    ? `${n.slice(0, 3)}.${n.slice(3, 6)}.${n.slice(6, 9)}-${n.slice(9)}`
    : `${n.slice(0, 2)}.${n.slice(2, 5)}.${n.slice(5, 8)}/${n.slice(8, 12)}-${n.slice(12)}`;

const junk = [
    '', '', 'N/A', '-', 'não informado', 'Maria Aparecida Souza', 'joao.silva@example.com',
    '(11) 98765-4321', '2024-01-15', '0', 'CPF', 'isento', 'José da Conceição Ltda.',
];

// Out of every 100 lines, by kind.
const line = () => {
    const kind = random(100);
    if (kind < 14) return number(true, false);                       // bare CPF
    if (kind < 28) return masked(number(true, false));               // masked CPF
    if (kind < 47) return number(false, false);                      // bare CNPJ
    if (kind < 66) return masked(number(false, false));              // masked CNPJ
    if (kind < 71) return number(false, true);                       // bare alphanumeric CNPJ
    if (kind < 75) return masked(number(false, true));               // masked alphanumeric CNPJ
    if (kind < 76) return masked(number(false, true)).toLowerCase(); // the same, lowercase
    if (kind < 82) {                                                 // leading zeros dropped
        const cpf = random(2) === 0;
        const n = '0' + number(cpf, false).slice(1);
        return n.slice(1 + random(2));
    }
    if (kind < 86) {                                                 // inside other text
        const n = masked(number(random(2) === 0, false));
        return [` ${n} `, `CPF/CNPJ: ${n}`, n.replace(/[./-]/g, ' ')][random(3)];
    }
    if (kind < 88)                                                   // one digit repeated
        return random(2) ? '111.111.111-11' : '00000000000000';
    return junk[random(junk.length)];
};

const block = [];
for (let i = 0; i < count; ++i) {
    block.push(line() + (random(4) === 0 ? '\r\n' : '\n'));
    if (block.length === 65536 || i === count - 1) {
        process.stdout.write(block.join(''));
        block.length = 0;
    }
}
