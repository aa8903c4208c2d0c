-- Legacy storage: integers, numeric with no fraction and char(n) convert to
-- the types by assignment (ALTER ... TYPE without USING, INSERT ... SELECT),
-- the zeros put back in front; a value that is no valid number is an error.
-- A cpf compares with a bigint, through its index.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_legacy TEMPLATE template0;
\c validador_legacy
CREATE EXTENSION validador;
SELECT 191::cpf, 191::integer::cpf, 191::numeric::cpf, 12345678909::numeric(11, 0)::cpf,
       '12345678909'::char(11)::cpf, '123.456.789-09'::char(14)::cpf, 191::integer::cnpj,
       11222333000181::numeric::cnpj, '11222333000181'::char(14)::cnpj,
       '123.456.789-09'::cpf::numeric, '123.456.789-09'::cpf::bigint;
SELECT 12345678909.5::cpf;
SELECT 12345678909.0::cpf;
SELECT (-191)::integer::cpf;
SELECT 1e20::cpf;
SELECT 12345678900::numeric::cpf;
-- Columns of each legacy type, converted without USING.
CREATE TABLE antigos (i integer, b bigint, n numeric(11, 0), c char(11), e numeric(14, 0), f char(18));
INSERT INTO antigos VALUES (191, 12345678909, 52998224725, '12345678909', 11222333000181, '12.ABC.345/01DE-35');
ALTER TABLE antigos ALTER i TYPE cpf, ALTER b TYPE cpf, ALTER n TYPE cpf, ALTER c TYPE cpf,
                    ALTER e TYPE cnpj, ALTER f TYPE cnpj;
SELECT * FROM antigos;
CREATE TABLE novos (doc cpf);
INSERT INTO novos SELECT 191::integer UNION ALL SELECT 12345678909::bigint;
INSERT INTO novos SELECT 12345678900::bigint;
SELECT doc FROM novos ORDER BY doc;
-- A cpf against a bigint: the integer is the number, and the index serves it.
CREATE TABLE clientes (doc cpf PRIMARY KEY);
INSERT INTO clientes SELECT doc FROM novos;
SELECT doc = 12345678909, 12345678909 = doc, doc < 200, doc = 191 FROM clientes ORDER BY doc;
SET enable_seqscan = off;
EXPLAIN (COSTS OFF) SELECT doc FROM clientes WHERE doc = 12345678909;
SELECT doc FROM clientes WHERE doc = 12345678909;
EXPLAIN (COSTS OFF) SELECT doc FROM clientes WHERE doc = ANY('{191,12345678909}'::bigint[]);
SELECT doc FROM clientes WHERE doc = ANY('{191,12345678909,5}'::bigint[]) ORDER BY doc;
RESET enable_seqscan;
CREATE TABLE pedidos (cliente bigint);
INSERT INTO pedidos VALUES (191), (191), (12345678909), (5);
SELECT count(*) FROM pedidos p JOIN clientes c ON p.cliente = c.doc;
SELECT count(*) FROM clientes WHERE doc IN (SELECT cliente FROM pedidos);
-- Implicit casts would make these mean two things; there are none.
SELECT castsource::regtype, casttarget::regtype, castcontext
FROM pg_cast WHERE casttarget IN ('cpf'::regtype, 'cnpj'::regtype) OR castsource IN ('cpf'::regtype, 'cnpj'::regtype)
ORDER BY castsource::regtype::text, casttarget::regtype::text;
DROP EXTENSION validador CASCADE;
DROP TABLE antigos, novos, clientes, pedidos;
\c validador_regress
DROP DATABASE validador_legacy;
