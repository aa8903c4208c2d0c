-- A CNPJ's structure: its root (8 characters, the company), its order (4,
-- the establishment) and whether it is the head office (0001); every branch
-- of a root found through the index, as a range of it, on a million rows;
-- a range between bounds that are no valid numbers.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_structure TEMPLATE template0;
\c validador_structure
CREATE EXTENSION validador;
\i sql/numbers.sql
SELECT doc, cnpj_raiz(doc), cnpj_ordem(doc), cnpj_matriz(doc), cnpj_digitos(doc)
FROM (VALUES ('11.222.333/0001-81'::cnpj), ('11.222.333/0002-62'), ('12.ABC.345/01DE-35'),
             ('00.000.000/0001-91')) AS v(doc);
SELECT setseed(0.5);
-- A million CNPJs: 250 000 companies of up to four establishments each, and
-- the branches of two known roots.
CREATE TABLE empresas (doc cnpj);
INSERT INTO empresas
    SELECT com_dv_cnpj(r * 10000 + o)::cnpj
    FROM (SELECT 10000000 + floor(random() * 89999999)::bigint AS r
          FROM generate_series(1, 250000) OFFSET 0) r,
         generate_series(1, 4) o;
INSERT INTO empresas SELECT com_dv_cnpj(11222333::bigint * 10000 + o)::cnpj FROM generate_series(1, 7) o;
INSERT INTO empresas VALUES ('12.ABC.345/01DE-35'), ('12.ABC.345/0001-88');
CREATE INDEX empresas_doc ON empresas (doc);
ANALYZE empresas;
SELECT count(*) >= 1000000 AS a_million FROM empresas;
EXPLAIN (COSTS OFF) SELECT doc FROM empresas WHERE cnpj_da_raiz(doc, '11.222.333');
SELECT doc, cnpj_matriz(doc) FROM empresas WHERE cnpj_da_raiz(doc, '11.222.333') ORDER BY doc;
SELECT doc FROM empresas WHERE cnpj_da_raiz(doc, '12ABC345') ORDER BY doc;
SELECT doc FROM empresas WHERE cnpj_da_raiz(doc, '12.abc.345') ORDER BY doc;
-- The index's answer is the function's on every row.
SELECT count(*) FROM empresas WHERE cnpj_da_raiz(doc, '11222333');
SET enable_indexscan = off;
SET enable_bitmapscan = off;
SELECT count(*) FROM empresas WHERE cnpj_da_raiz(doc, '11222333');
SELECT count(*) = (SELECT count(*) FROM empresas WHERE cnpj_raiz(doc) = '11222333')
FROM empresas WHERE cnpj_da_raiz(doc, '11222333');
RESET enable_indexscan;
RESET enable_bitmapscan;
-- A root's head offices, and a range between texts that are no valid CNPJs.
SELECT doc FROM empresas WHERE cnpj_da_raiz(doc, '11222333') AND cnpj_matriz(doc);
EXPLAIN (COSTS OFF)
SELECT doc FROM empresas WHERE doc BETWEEN '11.222.333/0000-00'::text AND '11.222.333/0003-99'::text;
SELECT doc FROM empresas WHERE doc BETWEEN '11.222.333/0000-00'::text AND '11.222.333/0003-99'::text ORDER BY doc;
-- A text that is no root is an error, as a malformed constant is.
SELECT cnpj_da_raiz('11.222.333/0001-81', '1122233');
SELECT cnpj_da_raiz('11.222.333/0001-81', '12abc345');
SELECT count(*) FROM empresas WHERE cnpj_da_raiz(doc, 'lixo');
SELECT cnpj_da_raiz('11.222.333/0001-81', NULL);
DROP EXTENSION validador CASCADE;
DROP FUNCTION com_dv_cpf, com_dv_cnpj;
DROP TABLE empresas;
\c validador_regress
DROP DATABASE validador_structure;
