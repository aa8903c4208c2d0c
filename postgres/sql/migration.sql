-- A text column of CPFs becomes a cpf column, as the manual shows it: the
-- constraint that checked the text, the rows it leaves out repaired or set
-- aside, then ALTER ... TYPE cpf USING cpf_de(doc), which reads a text as
-- leniently as cpf_valido did, in the same statement as the constraint's
-- drop. Without USING, or with the constraint kept, the conversion fails.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_migration TEMPLATE template0;
\c validador_migration
CREATE EXTENSION validador;
CREATE TABLE clientes (id serial PRIMARY KEY, doc text);
INSERT INTO clientes (doc) VALUES ('529.982.247-25'), ('CPF 123.456.789-09'), ('nº 000.000.001-91'),
    ('5298224725'), ('74452907881.0'), ('123.456.789-00'), ('não informado'), ('98765432100'),
    ('5632729532.0');
-- Step 1: the constraint, for new rows at once, for old ones later.
ALTER TABLE clientes ADD CONSTRAINT cpf_ok CHECK (cpf_valido(doc)) NOT VALID;
-- Step 2: what to fix first, with why and the repair.
SELECT id, doc, e->>'reason' AS motivo, validador_reparo(doc) AS reparo
FROM clientes, validador_explicar(doc) AS e
WHERE NOT cpf_valido(doc) OR e->>'reason' IS NOT NULL
ORDER BY id;
-- Step 3: the repairs that give a valid CPF, then the rest set aside.
UPDATE clientes SET doc = validador_reparo(doc)
WHERE cpf_valido(validador_reparo(doc));
CREATE TABLE clientes_a_revisar AS SELECT * FROM clientes WHERE NOT cpf_valido(doc);
DELETE FROM clientes WHERE NOT cpf_valido(doc);
ALTER TABLE clientes VALIDATE CONSTRAINT cpf_ok;
-- What does not work: the constraint kept, and no USING.
ALTER TABLE clientes ALTER doc TYPE cpf USING cpf_de(doc);
ALTER TABLE clientes DROP CONSTRAINT cpf_ok, ALTER doc TYPE cpf;
-- Step 4: the conversion.
ALTER TABLE clientes DROP CONSTRAINT cpf_ok, ALTER doc TYPE cpf USING cpf_de(doc);
SELECT id, doc FROM clientes ORDER BY id;
SELECT id, doc FROM clientes_a_revisar ORDER BY id;
-- The loose readings: NULL where the text holds no valid number of the kind.
SELECT t, cpf_de(t), cnpj_de(t), validador_reparo(t)
FROM (VALUES ('CPF nº 123.456.789-09 (titular)'), ('CNPJ 12.abc.345/01de-35'), ('11222333000181'),
             ('1234567890'), ('5632729532.0'), ('h60kvj50ce9u40'), ('075.481.345-26'), ('nada'),
             ('')) AS v(t);
DROP EXTENSION validador CASCADE;
DROP TABLE clientes, clientes_a_revisar;
\c validador_regress
DROP DATABASE validador_migration;
