// SPDX-License-Identifier: MIT
// Writes N valid numeric CNPJs, bare, one a line, to standard output: the
// branches 0001 to 0004 of N/4 companies, companies in a random order. A
// bigint column and a cnpj column both read the file, for the COPY and the
// root lookup benchmarks. The same N gives the same file.
//   node cnpjs.mjs N > cnpjs.txt

const count = Number(process.argv[2] ?? 1000000);
let seed = 20261226;
const random = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % n;
};
// The usual weights: 5 to 2 then 9 to 2, and 6 to 2 then 9 to 2.
const checkDigit = (digits) => {
    let sum = 0;
    for (let i = 0; i < digits.length; ++i)
        sum += (digits.charCodeAt(i) - 48) * (2 + ((digits.length - 1 - i) % 8));
    const r = sum % 11;
    return r < 2 ? '0' : String(11 - r);
};

const lines = [];
const flush = () => {
    process.stdout.write(lines.join('\n') + '\n');
    lines.length = 0;
};
for (let written = 0; written < count;) {
    let root = '';
    for (let k = 0; k < 8; ++k)
        root += String(random(10));
    if (/^(.)\1*$/.test(root))
        continue;
    for (let order = 1; order <= 4 && written < count; ++order, ++written) {
        let n = root + String(order).padStart(4, '0');
        n += checkDigit(n);
        n += checkDigit(n);
        lines.push(n);
    }
    if (lines.length >= 100000)
        flush();
}
if (lines.length)
    flush();
