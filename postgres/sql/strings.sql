-- A cpf or a cnpj compared with text or varchar never fails the query: the
-- text is read as the type reads it, and one that is no valid number is
-- simply not equal. A text parameter, an array of them and a range between
-- texts that are no valid numbers use the column's index. A text column of
-- legacy data joins a cpf column by hash.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_strings TEMPLATE template0;
\c validador_strings
CREATE EXTENSION validador;
\i sql/numbers.sql
SELECT setseed(0.5);
-- A million CPFs, and a million texts of a legacy column: each CPF's own
-- text in turn bare, in its mask, with words around it, cut short, with a
-- letter, empty, and someone's note.
CREATE TABLE clientes (id integer, doc cpf PRIMARY KEY);
INSERT INTO clientes
    SELECT row_number() OVER (), b::cpf
    FROM (SELECT DISTINCT com_dv_cpf(r) AS b
          FROM (SELECT 100000000 + floor(random() * 899999999)::bigint AS r
                FROM generate_series(1, 1000000) OFFSET 0) r) s
    WHERE b % 11111111111 <> 0;
CREATE TABLE legado (id integer, doc text);
INSERT INTO legado
    SELECT id, CASE id % 7 WHEN 0 THEN cpf_digitos(doc) WHEN 1 THEN doc::text
                           WHEN 2 THEN 'CPF ' || doc::text WHEN 3 THEN left(cpf_digitos(doc), 10)
                           WHEN 4 THEN cpf_digitos(doc) || 'a' WHEN 5 THEN ''
                           ELSE 'não informado' END
    FROM clientes;
INSERT INTO legado VALUES (0, NULL);
ANALYZE clientes, legado;
SELECT count(*) > 990000 AS a_million FROM legado;

-- A text column against a cpf: the dirty rows are simply unequal.
SELECT count(*) FROM legado WHERE legado.doc = '529.982.247-25'::cpf;
SELECT count(*) FROM legado l JOIN clientes c ON l.doc = c.doc;
SELECT count(*) FROM legado l JOIN clientes c ON l.doc = c.doc WHERE l.id % 7 IN (0, 1);
SELECT count(*) FROM clientes WHERE doc IN (SELECT doc FROM legado);
SELECT count(*) FROM clientes WHERE id < 1000 AND doc NOT IN (SELECT doc FROM legado WHERE id < 1000 AND doc IS NOT NULL);
SELECT count(*) FROM legado l JOIN clientes c ON l.doc <> c.doc WHERE c.id = 1;
EXPLAIN (COSTS OFF) SELECT count(*) FROM legado l JOIN clientes c ON l.doc = c.doc;
-- The same answers with a nested loop over the index.
SET enable_hashjoin = off;
SET enable_mergejoin = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM legado l JOIN clientes c ON l.doc = c.doc WHERE l.id < 1000;
SELECT count(*) FROM legado l JOIN clientes c ON l.doc = c.doc WHERE l.id < 1000;
RESET enable_hashjoin;
RESET enable_mergejoin;

-- Equal exactly when the type reads the text as that number: bare or in
-- its mask, white space around; never with words, never lower case bare.
SELECT t, '123.456.789-09'::cpf = t AS cpf_equal, t = '123.456.789-09'::cpf AS text_equal,
       '123.456.789-09'::cpf <> t AS cpf_unequal, '12.ABC.345/01DE-35'::cnpj = t AS cnpj_equal
FROM (VALUES ('12345678909'), ('123.456.789-09'), (' 123.456.789-09 '), ('CPF 123.456.789-09'),
             ('123.456.789-00'), ('12ABC34501DE35'), ('12abc34501de35'), ('12.abc.345/01de-35'),
             ('12.ABC.345/01DE-36'), (''), ('nada')) AS v(t);
-- Where each type's reading agrees with the comparison, on every text of the
-- legacy column: equal to its own number exactly when the cast takes it.
CREATE FUNCTION lido_como(t text) RETURNS cpf LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN t::cpf;
EXCEPTION WHEN invalid_text_representation THEN
    RETURN NULL;
END
$$;
SELECT count(*) AS texts,
       count(*) FILTER (WHERE (l.doc = c.doc) <> coalesce(lido_como(l.doc) = c.doc, false)) AS disagree
FROM legado l JOIN clientes c USING (id) WHERE id < 20000;

-- A driver's parameters, under a generic plan: a text (JDBC's setString), a
-- varchar array (createArrayOf("varchar")) and a text array, each an index
-- condition; dirty elements find nothing.
PREPARE por_texto(text) AS SELECT id FROM clientes WHERE doc = $1;
PREPARE por_varchar(varchar) AS SELECT id FROM clientes WHERE $1 = doc;
PREPARE por_lista(varchar[]) AS SELECT id FROM clientes WHERE doc = ANY($1) ORDER BY id;
PREPARE por_textos(text[]) AS SELECT id FROM clientes WHERE doc = ANY($1) ORDER BY id;
SET plan_cache_mode = force_generic_plan;
EXPLAIN (COSTS OFF) EXECUTE por_texto('x');
EXPLAIN (COSTS OFF) EXECUTE por_varchar('x');
EXPLAIN (COSTS OFF) EXECUTE por_lista('{x}');
EXPLAIN (COSTS OFF) EXECUTE por_textos('{x}');
SELECT doc::text AS mascarado, cpf_digitos(doc) AS digitos FROM clientes WHERE id = 1 \gset
SELECT doc::text AS outro FROM clientes WHERE id = 500000 \gset
EXECUTE por_texto(:'mascarado');
EXECUTE por_varchar(:'digitos');
EXECUTE por_texto('não informado');
EXECUTE por_lista(ARRAY[:'mascarado', 'lixo', :'outro', '', :'digitos', '123.456.789-00']);
EXECUTE por_textos(ARRAY[:'outro', 'lixo']);
EXECUTE por_lista('{}');
EXECUTE por_lista(ARRAY[NULL, :'outro']);
RESET plan_cache_mode;

-- A range between texts that are no valid numbers, served by the index:
-- a text written as the number alone stands at its digits.
EXPLAIN (COSTS OFF)
SELECT count(*) FROM clientes WHERE doc BETWEEN '100.000.000-00'::text AND '199.999.999-99'::text;
SELECT count(*) = (SELECT count(*) FROM clientes WHERE doc::text BETWEEN '100.000.000-00' AND '199.999.999-99')
FROM clientes WHERE doc BETWEEN '100.000.000-00'::text AND '199.999.999-99'::text;
SELECT count(*) FROM clientes WHERE doc >= '999.999.999-99'::text;
-- Any other text stands below every number.
SELECT count(*) = (SELECT count(*) FROM clientes) FROM clientes WHERE doc > 'abc'::text;
SELECT count(*) FROM clientes WHERE doc < ''::text OR doc <= 'abc'::text;
-- Every order agrees with the texts' own on texts of the mask.
SELECT bool_and((c.doc < t) = (c.doc::text < t) AND (c.doc >= t) = (c.doc::text >= t)
                AND (t > c.doc) = (t > c.doc::text)) AS same_order
FROM clientes c, (VALUES ('000.000.000-00'), ('123.456.789-00'), ('500.000.000-00'),
                         ('999.999.999-99')) AS v(t)
WHERE c.id < 2000;

-- A cnpj against texts, with letters in either case: equal where the type
-- takes the text (letters in either case only in the mask), the order of
-- the base and then the check digits.
CREATE TABLE empresas (doc cnpj PRIMARY KEY);
INSERT INTO empresas VALUES ('12.ABC.345/01DE-35'), ('11.222.333/0001-81'), ('00.000.000/0001-91');
SELECT e.doc, t, e.doc = t AS equal, e.doc < t AS less, t <= e.doc AS text_less_or_equal
FROM empresas e, (VALUES ('12.abc.345/01de-35'), ('12ABC34501DE35'), ('12abc34501de35'),
                         ('12.ABC.345/01DE-00'), ('12.ABC.345/01DE-99'), ('11222333000181'),
                         ('lixo')) AS v(t)
ORDER BY e.doc, t;
SET enable_seqscan = off;
PREPARE empresa_por_lista(varchar[]) AS SELECT doc FROM empresas WHERE doc = ANY($1) ORDER BY doc;
SET plan_cache_mode = force_generic_plan;
EXPLAIN (COSTS OFF) EXECUTE empresa_por_lista('{x}');
EXECUTE empresa_por_lista('{12.abc.345/01de-35,12abc34501de35,11222333000181,lixo}');
RESET plan_cache_mode;
RESET enable_seqscan;
-- A hash index, and a hash join on texts.
CREATE TABLE espalhadas AS TABLE empresas;
CREATE INDEX ON espalhadas USING hash (doc);
SET enable_seqscan = off;
SET enable_bitmapscan = off;
EXPLAIN (COSTS OFF) SELECT doc FROM espalhadas WHERE doc = '12.abc.345/01de-35'::text;
SELECT doc FROM espalhadas WHERE doc = '12.abc.345/01de-35'::text;
RESET enable_seqscan;
RESET enable_bitmapscan;
CREATE TABLE notas (doc varchar(30));
INSERT INTO notas VALUES ('12.abc.345/01de-35'), ('12abc34501de35'), ('11222333000181'), ('x'), (NULL);
SELECT n.doc, e.doc FROM notas n JOIN empresas e ON n.doc = e.doc ORDER BY 1;
SELECT doc FROM empresas WHERE doc IN (SELECT doc FROM notas) ORDER BY 1;
SELECT doc FROM notas WHERE doc IN (SELECT doc FROM empresas) ORDER BY 1;
SELECT doc FROM empresas WHERE doc NOT IN (SELECT doc FROM notas WHERE doc IS NOT NULL) ORDER BY 1;

DROP EXTENSION validador CASCADE;
DROP FUNCTION com_dv_cpf, com_dv_cnpj;
DROP TABLE clientes, legado, empresas, espalhadas, notas;
\c validador_regress
DROP DATABASE validador_strings;
