-- COPY in and out, text and binary; receive refuses bytes that are not a
-- valid number.
CREATE EXTENSION validador;
\getenv abs_builddir PG_ABS_BUILDDIR
CREATE TABLE documentos (pessoa cpf, empresa cnpj);
COPY documentos FROM STDIN;
123.456.789-09	12.ABC.345/01DE-35
00000000191	11222333000181
 987.654.321-00 	12.abc.345/01de-35
\.
COPY documentos TO STDOUT;
COPY documentos FROM STDIN;
123.456.789-00	12.ABC.345/01DE-35
\.
\set binario :abs_builddir '/results/documentos.bin'
COPY documentos TO :'binario' WITH (FORMAT binary);
CREATE TABLE copia (LIKE documentos);
COPY copia FROM :'binario' WITH (FORMAT binary);
SELECT count(*), count(*) = (SELECT count(*) FROM (TABLE documentos INTERSECT TABLE copia) s) FROM copia;
-- Bytes that are no number: a CPF of 12 digits, a CNPJ base past 36^12,
-- and a CPF with wrong check digits, each written as a bigint in binary.
CREATE TABLE inteiros (pessoa bigint, empresa bigint);
INSERT INTO inteiros VALUES (12345678900, 0);
\set errado :abs_builddir '/results/errado.bin'
COPY inteiros TO :'errado' WITH (FORMAT binary);
COPY copia FROM :'errado' WITH (FORMAT binary);
TRUNCATE inteiros;
INSERT INTO inteiros VALUES (12345678909, 4738381338321616896);
COPY inteiros TO :'errado' WITH (FORMAT binary);
COPY copia FROM :'errado' WITH (FORMAT binary);
TRUNCATE inteiros;
INSERT INTO inteiros VALUES (123456789090, 0);
COPY inteiros TO :'errado' WITH (FORMAT binary);
COPY copia FROM :'errado' WITH (FORMAT binary);
DROP EXTENSION validador CASCADE;
