-- ALTER EXTENSION validador UPDATE from 1.0, on a database with data,
-- indexes, a constraint and a view: the rows and the indexes stay as they
-- are (the stored bytes do not change), the view's comparison no longer
-- fails, and the database then holds the same objects as one that created
-- 1.1. A binary file that 1.0 wrote: its cpf column reads the same, its
-- cnpj column is refused rather than read as other numbers. pg_dump of the
-- 1.0 database restores into 1.1, and so does one of the updated database.
\getenv abs_builddir PG_ABS_BUILDDIR
CREATE DATABASE validador_antiga TEMPLATE template0;
\c validador_antiga
CREATE EXTENSION validador VERSION '1.0';
SELECT extversion FROM pg_extension WHERE extname = 'validador';
CREATE TABLE clientes (id integer, doc cpf PRIMARY KEY);
CREATE TABLE empresas (id integer, doc cnpj PRIMARY KEY, contato text CHECK (cpf_valido(contato)));
CREATE INDEX ON empresas USING hash (doc);
INSERT INTO clientes VALUES (1, '123.456.789-09'), (2, '529.982.247-25'), (3, '000.000.001-91');
INSERT INTO empresas VALUES (1, '11.222.333/0001-81', '529.982.247-25'), (2, '12.ABC.345/01DE-35', 'CPF 123.456.789-09'),
                            (3, '11.222.333/0002-62', '00000000191');
CREATE VIEW cliente_por_texto AS SELECT id FROM clientes WHERE doc = '529.982.247-25'::text;
SELECT * FROM cliente_por_texto;
-- 1.0's = against a text fails on a text that is no CPF.
SELECT count(*) FROM clientes WHERE doc = 'não informado'::text;
-- 1.0's binary form of a cnpj is its base in base 36.
SELECT cnpj_send('11.222.333/0001-81') = int8send(135486787860594433) AS base_36;
\set clientes_1_0 :abs_builddir '/results/clientes-1.0.bin'
\set empresas_1_0 :abs_builddir '/results/empresas-1.0.bin'
COPY clientes TO :'clientes_1_0' WITH (FORMAT binary);
COPY (SELECT id, doc FROM empresas) TO :'empresas_1_0' WITH (FORMAT binary);
\! "$PG_BINDIR/pg_dump" -Fc -f "$PG_ABS_BUILDDIR/results/antiga.dump" validador_antiga

ALTER EXTENSION validador UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'validador';
-- The rows, found through their indexes as before.
SET enable_seqscan = off;
SELECT id FROM clientes WHERE doc = '529.982.247-25';
SELECT id FROM empresas WHERE doc = '12.abc.345/01de-35'::text;
RESET enable_seqscan;
CREATE EXTENSION amcheck;
SELECT bt_index_check('clientes_pkey', true), bt_index_check('empresas_pkey', true);
DROP EXTENSION amcheck;
SELECT * FROM cliente_por_texto;
SELECT count(*) FROM clientes WHERE doc = 'não informado'::text;
SELECT cnpj_send('11.222.333/0001-81') = int8send(11222333000181) AS number;
-- 1.0's binary files in 1.1.
CREATE TABLE clientes_copia (LIKE clientes);
COPY clientes_copia FROM :'clientes_1_0' WITH (FORMAT binary);
SELECT count(*) FROM (TABLE clientes EXCEPT TABLE clientes_copia) s;
CREATE TABLE empresas_copia (id integer, doc cnpj);
COPY empresas_copia FROM :'empresas_1_0' WITH (FORMAT binary);
-- The objects of the updated extension, and their comments, as one that
-- created 1.1 has them.
CREATE FUNCTION objetos() RETURNS text LANGUAGE sql AS $$
    SELECT md5(string_agg(pg_describe_object(d.classid, d.objid, 0) || ' ' || coalesce(c.description, ''),
                          ',' ORDER BY pg_describe_object(d.classid, d.objid, 0)))
    FROM pg_depend d LEFT JOIN pg_description c ON c.classoid = d.classid AND c.objoid = d.objid AND c.objsubid = 0
    WHERE d.refclassid = 'pg_extension'::regclass AND d.deptype = 'e'
      AND d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador')
$$;
SELECT objetos() AS atualizada \gset
CREATE DATABASE validador_nova TEMPLATE template0;
\c validador_nova
CREATE EXTENSION validador;
CREATE FUNCTION objetos() RETURNS text LANGUAGE sql AS $$
    SELECT md5(string_agg(pg_describe_object(d.classid, d.objid, 0) || ' ' || coalesce(c.description, ''),
                          ',' ORDER BY pg_describe_object(d.classid, d.objid, 0)))
    FROM pg_depend d LEFT JOIN pg_description c ON c.classoid = d.classid AND c.objoid = d.objid AND c.objsubid = 0
    WHERE d.refclassid = 'pg_extension'::regclass AND d.deptype = 'e'
      AND d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador')
$$;
SELECT objetos() = :'atualizada' AS same_objects;
\c validador_antiga
-- pg_dump of the updated database, restored.
\! "$PG_BINDIR/pg_dump" -Fc -f "$PG_ABS_BUILDDIR/results/atualizada.dump" validador_antiga
\c validador_regress
-- The 1.0 database's dump restored into a new one, which creates 1.1; and
-- the updated one's.
CREATE DATABASE validador_restaurada TEMPLATE template0;
\! "$PG_BINDIR/pg_restore" -d validador_restaurada "$PG_ABS_BUILDDIR/results/antiga.dump"
CREATE DATABASE validador_restaurada2 TEMPLATE template0;
\! "$PG_BINDIR/pg_restore" -d validador_restaurada2 "$PG_ABS_BUILDDIR/results/atualizada.dump"
\c validador_restaurada
SELECT extversion FROM pg_extension WHERE extname = 'validador';
SELECT c.id, c.doc, e.doc, e.contato FROM clientes c JOIN empresas e USING (id) ORDER BY id;
SELECT * FROM cliente_por_texto;
\c validador_restaurada2
SELECT extversion FROM pg_extension WHERE extname = 'validador';
SELECT c.id, c.doc, e.doc, e.contato FROM clientes c JOIN empresas e USING (id) ORDER BY id;
SELECT count(*) FROM clientes WHERE doc = 'não informado'::text;
\c validador_regress
DROP DATABASE validador_antiga;
DROP DATABASE validador_nova;
DROP DATABASE validador_restaurada;
DROP DATABASE validador_restaurada2;
