-- The messages of a refused text: its reason as it is written, for the kind
-- it was read as (a CNPJ's length in a cpf says so; wrong check digits say
-- which they should be), DETAIL and HINT as sentences, in Portuguese, and in
-- English where lc_messages asks for it: the extension's own catalogue,
-- found beside its library.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_messages TEMPLATE template0;
\c validador_messages
CREATE EXTENSION validador;
CREATE FUNCTION recusa(texto text, tipo regtype, OUT estado text, OUT mensagem text,
                       OUT detalhe text, OUT dica text) LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SELECT %L::%s', texto, tipo);
    estado := 'aceito';
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, mensagem = MESSAGE_TEXT,
                            detalhe = PG_EXCEPTION_DETAIL, dica = PG_EXCEPTION_HINT;
    dica := nullif(dica, '');
END
$$;
CREATE TABLE casos (n serial, texto text, tipo regtype);
INSERT INTO casos (texto, tipo) VALUES
    ('11222333000180', 'cpf'), ('123.456.789-00', 'cnpj'), (repeat('9', 200), 'cpf'),
    ('123.456.789-00', 'cpf'), ('12.ABC.345/01DE-36', 'cnpj'), ('111.111.111-11', 'cpf'),
    ('12abc34501de35', 'cnpj'), ('1234567890', 'cpf'), ('1', 'cpf'), ('', 'cpf'), ('abc', 'cnpj'),
    ('CPF nº 123.456.789-09', 'cpf'), ('11.222.333/0001-81', 'cpf'), ('123.456.789-09', 'cnpj'),
    ('1,12223E+13', 'cnpj'), ('74452907881.0', 'cpf'), ('191', 'cpf'), ('12345678909a', 'cpf'),
    ('1234567890a', 'cpf'), ('12.ABC.345/01DE-3S', 'cnpj'), ('A1B2C345678909', 'cnpj'),
    ('5632729532.0', 'cpf'), ('075.481.345-26', 'cnpj'), ('191', 'cnpj');
SELECT left(c.texto, 20) AS texto, c.tipo, r.estado, left(r.mensagem, 40) AS mensagem, r.detalhe, r.dica FROM casos c, recusa(c.texto, c.tipo) r ORDER BY c.n;
-- The same in English; then lc_messages = 'C', common on servers, shows the
-- Portuguese the messages are written in.
SET lc_messages = 'en_US.UTF-8';
SELECT left(c.texto, 20) AS texto, c.tipo, r.estado, left(r.mensagem, 40) AS mensagem, r.detalhe, r.dica FROM casos c, recusa(c.texto, c.tipo) r ORDER BY c.n;
SELECT '12.abc.345/01de-3x'::cnpj;
SELECT cnpj_da_raiz('11.222.333/0001-81', '1122');
SET lc_messages = 'C';
SELECT c.texto, r.detalhe FROM casos c, recusa(c.texto, c.tipo) r WHERE c.n <= 2 ORDER BY c.n;
RESET lc_messages;
-- A hint is a number that the type takes.
SELECT count(*) FILTER (WHERE r.dica IS NOT NULL) AS hints,
       count(*) FILTER (WHERE (recusa(substring(r.dica FROM '[0-9A-Z][0-9A-Z./-]+[0-9]'), c.tipo)).estado <> 'aceito') AS hints_refused
FROM casos c, recusa(c.texto, c.tipo) r;
DROP EXTENSION validador CASCADE;
DROP TABLE casos;
\c validador_regress
DROP DATABASE validador_messages;
