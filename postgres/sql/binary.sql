-- The binary forms (COPY ... BINARY, a driver's binary results): a cpf is
-- the integer of its 11 digits; a numeric cnpj the integer of its 14 digits,
-- so that a bigint column of CNPJs copies in as the same numbers or fails;
-- one with letters is minus its base read in base 36. Receive takes no
-- other integer (22P03).
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_binary TEMPLATE template0;
\c validador_binary
CREATE EXTENSION validador;
\getenv abs_builddir PG_ABS_BUILDDIR
SELECT cpf_send('123.456.789-09') = int8send(12345678909) AS cpf,
       cnpj_send('11.222.333/0001-81') = int8send(11222333000181) AS digits,
       cnpj_send('00.000.000/0001-91') = int8send(191) AS leading_zeros,
       cnpj_send('12.ABC.345/01DE-35') = int8send(-139981599648639986) AS letters;
-- A legacy table of numbers as bigint, copied in binary into the types and
-- back out: the same numbers both ways.
CREATE TABLE legado (pessoa bigint, empresa bigint);
INSERT INTO legado VALUES (12345678909, 11222333000181), (191, 191), (52998224725, 11444777000161);
\set arquivo :abs_builddir '/results/legado.bin'
COPY legado TO :'arquivo' WITH (FORMAT binary);
CREATE TABLE documentos (pessoa cpf, empresa cnpj);
COPY documentos FROM :'arquivo' WITH (FORMAT binary);
SELECT pessoa, empresa FROM documentos ORDER BY pessoa;
INSERT INTO documentos VALUES ('987.654.321-00', '12.ABC.345/01DE-35');
\set volta :abs_builddir '/results/documentos.bin'
COPY documentos TO :'volta' WITH (FORMAT binary);
CREATE TABLE numeros (pessoa bigint, empresa bigint);
COPY numeros FROM :'volta' WITH (FORMAT binary);
SELECT * FROM numeros ORDER BY pessoa;
CREATE TABLE copia (LIKE documentos);
COPY copia FROM :'volta' WITH (FORMAT binary);
SELECT count(*), count(*) = (SELECT count(*) FROM (TABLE documentos INTERSECT TABLE copia) s) AS same FROM copia;
-- Refused, each written as a bigint in binary: a CNPJ whose check digits
-- fail, 1.0's form of 11.222.333/0001-81 (its base in base 36), a base of
-- digits as minus its base-36 value, 15 digits, minus 36^12, fourteen zeros,
-- and a CPF of 12 digits.
CREATE FUNCTION recebe(pessoa bigint, empresa bigint) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    arquivo text := current_setting('validador.arquivo');
BEGIN
    TRUNCATE legado;
    INSERT INTO legado VALUES (pessoa, empresa);
    EXECUTE format('COPY legado TO %L WITH (FORMAT binary)', arquivo);
    EXECUTE format('COPY copia FROM %L WITH (FORMAT binary)', arquivo);
    RETURN 'aceito';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
SELECT set_config('validador.arquivo', :'arquivo', false) IS NOT NULL;
SELECT pessoa, empresa, recebe(pessoa, empresa) FROM (VALUES
    (12345678909, 11222333000180),
    (12345678909, 135486787860594433),
    (12345678909, -135486787860594433),
    (12345678909, 100000000000000),
    (12345678909, -4738381338321616896),
    (12345678909, 0),
    (123456789090, 11222333000181),
    (12345678909, 11222333000181)) AS v(pessoa, empresa);
DROP EXTENSION validador CASCADE;
DROP TABLE legado, numeros, documentos, copia;
DROP FUNCTION recebe;
\c validador_regress
DROP DATABASE validador_binary;
