-- What applications read: the types print in their masks, always (no
-- setting changes it: cpf::text is IMMUTABLE, in indexes and constraints);
-- the bare form and a CPF's partial mask for display are functions, and a
-- view gives an application that reads a bare varchar(11) what it read.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_display TEMPLATE template0;
\c validador_display
CREATE EXTENSION validador;
CREATE TABLE clientes (id integer, doc cpf, empresa cnpj);
INSERT INTO clientes VALUES (1, '123.456.789-09', '12.ABC.345/01DE-35'), (2, '00000000191', '00000000000191');
SELECT doc, cpf_digitos(doc), cpf_mascarado(doc), empresa, cnpj_digitos(empresa) FROM clientes ORDER BY id;
CREATE VIEW clientes_legado AS
    SELECT id, cpf_digitos(doc)::varchar(11) AS doc, cnpj_digitos(empresa)::varchar(14) AS empresa FROM clientes;
SELECT * FROM clientes_legado ORDER BY id;
SELECT column_name, data_type, character_maximum_length FROM information_schema.columns
WHERE table_name = 'clientes_legado' ORDER BY ordinal_position;
DROP EXTENSION validador CASCADE;
DROP TABLE clientes;
\c validador_regress
DROP DATABASE validador_display;
