-- The types cpf and cnpj: what they take, what they refuse and why, how
-- they are written, cast and ordered.
CREATE EXTENSION validador;

-- Taken: bare, in the mask, with white space at either end, the letters of
-- a CNPJ in upper case, or in either case in the mask (as the rules read
-- them: a bare CNPJ in lower case is refused).
SELECT '123.456.789-09'::cpf, '12345678909'::cpf, '  123.456.789-09 '::cpf,
       E'\t12345678909\n'::cpf;
SELECT '11.222.333/0001-81'::cnpj, '11222333000181'::cnpj, '12ABC34501DE35'::cnpj,
       '12.abc.345/01de-35'::cnpj, '12.aBc.345/01De-35'::cnpj, ' 12.ABC.345/01DE-35 '::cnpj;
SELECT cpf_digitos('123.456.789-09'), cnpj_digitos('12.abc.345/01de-35'),
       '00000000191'::cpf, cpf_digitos('000.000.001-91');

-- Refused, each with its SQLSTATE, message, reason and, where the text hides
-- a number of the kind, that number.
SELECT '12.ABC.345/01DE-36'::cnpj;
SELECT '1234567890'::cpf;
CREATE FUNCTION recusa(texto text, tipo regtype, OUT estado text, OUT mensagem text,
                       OUT detalhe text, OUT dica text) LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SELECT %L::%s', texto, tipo);
    estado := 'aceito';
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, mensagem = MESSAGE_TEXT,
                            detalhe = PG_EXCEPTION_DETAIL, dica = PG_EXCEPTION_HINT;
END
$$;
SELECT r.* FROM (VALUES
    ('123.456.789-00', 'cpf'::regtype),
    ('1234567890', 'cpf'),
    ('111.111.111-11', 'cpf'),
    ('CPF nº 123.456.789-09 (titular)', 'cpf'),
    ('123456789-09', 'cpf'),
    ('123.456.789.09', 'cpf'),
    ('11.222.333/0001-81', 'cpf'),
    ('', 'cpf'),
    ('abc', 'cpf'),
    ('191', 'cpf'),
    ('74452907881.0', 'cpf'),
    ('12.ABC.345/01DE-36', 'cnpj'),
    ('123.456.789-09', 'cnpj'),
    ('00.000.000/0000-00', 'cnpj'),
    ('112223330001', 'cnpj'),
    ('11.222.333/000181', 'cnpj'),
    ('12.ABC.345/01DE-3S', 'cnpj'),
    ('A2.ABC.345/01DE-35 e mais', 'cnpj'),
    ('CNPJ 12.abc.345/01de-35', 'cnpj'),
    (' 1z.222.3z3/000q-81 ', 'cnpj'),
    ('11222333000181,00', 'cnpj'),
    ('1,12223E+13', 'cnpj'),
    ('12abc34501de35', 'cnpj'),
    ('12aBC34501DE35', 'cnpj')) AS v(texto, tipo), recusa(texto, tipo) AS r;
DROP FUNCTION recusa;

-- The rules on any text, as the command line answers.
SELECT t, validador_resposta(t), cpf_valido(t), cnpj_valido(t)
FROM (VALUES (''), ('abc'), ('123.456.789-09'), ('CPF nº 123.456.789-09'), ('12345678900'),
             ('11.222.333/0001-81'), ('12.ABC.345/01DE-35'), ('12ABC34501DE36'),
             ('1234567890')) AS v(t);
SELECT validador_explicar('123.456.789-0');
SELECT validador_explicar('12.ABC.345/01DE-35');
SELECT validador_explicar(E'a\tb"c\\');
SELECT validador_explicar('74452907881.0');
SELECT validador_explicar('1,12223E+13');

-- Casts.
SELECT 12345678909::bigint::cpf, 191::bigint::cpf, 11222333000181::bigint::cnpj,
       '123.456.789-09'::cpf::bigint, '000.000.001-91'::cpf::bigint,
       '12.ABC.345/01DE-35'::cnpj::text, ('123.456.789-09'::cpf)::text || '!';
SELECT 12345678900::bigint::cpf;
SELECT (-12345678909)::bigint::cpf;
SELECT 123456789090::bigint::cpf;
SELECT 1234567890::bigint::cnpj;
CREATE TABLE pessoas (doc cpf);
INSERT INTO pessoas VALUES ('123.456.789-09'::text), ('00000000191'::varchar);
SELECT doc, pg_typeof(doc) FROM pessoas ORDER BY doc;
CREATE TABLE textos (doc text);
INSERT INTO textos SELECT doc FROM pessoas;
SELECT doc FROM textos ORDER BY doc;
DROP TABLE pessoas, textos;

-- One number written two ways is one value.
CREATE TABLE empresas (doc cnpj UNIQUE);
INSERT INTO empresas VALUES ('12.ABC.345/01DE-35');
INSERT INTO empresas VALUES ('12ABC34501DE35');
INSERT INTO empresas VALUES ('12.abc.345/01de-35');
CREATE TABLE clientes (doc cpf PRIMARY KEY);
INSERT INTO clientes VALUES ('123.456.789-09');
INSERT INTO clientes VALUES ('12345678909');
SELECT count(*) FROM empresas;
SELECT '12.ABC.345/01DE-35'::cnpj = '12.abc.345/01de-35'::cnpj,
       '123.456.789-09'::cpf <> '12345678909'::cpf,
       '123.456.789-09'::cpf < '987.654.321-00'::cpf,
       '11.222.333/0001-81'::cnpj > '12.ABC.345/01DE-35'::cnpj;
DROP TABLE empresas, clientes;

-- A number against a text (drivers send strings as text or varchar): read
-- as the type reads it, and a text that is no valid number is unequal.
SELECT '123.456.789-09'::cpf = '12345678909'::text, '12345678909'::varchar = '123.456.789-09'::cpf,
       '123.456.789-09'::cpf <> '987.654.321-00'::text,
       '12.ABC.345/01DE-35'::cnpj = '12abc34501de35'::varchar;
SELECT '123.456.789-09'::cpf = 'nada'::text;

-- The stored integers sort as the canonical texts do, on a random sample of
-- each kind (CNPJs with letters among them).
SELECT setseed(0.25);
CREATE TEMP TABLE amostra_cpf AS
    SELECT t FROM (SELECT lpad((floor(random() * 1e11))::bigint::text, 11, '0') AS t
                   FROM generate_series(1, 200000)) s
    WHERE cpf_valido(t);
CREATE TEMP TABLE amostra_cnpj AS
    SELECT t FROM (SELECT string_agg(substr('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ',
                                            1 + floor(random() * CASE WHEN i <= 12 THEN 36 ELSE 10 END)::int, 1), '' ORDER BY i) AS t
                   FROM generate_series(1, 100000) n, generate_series(1, 14) i
                   GROUP BY n) s
    WHERE cnpj_valido(t);
SELECT count(*) > 1000 AS many_cpfs,
       array_agg(t ORDER BY t::cpf) = array_agg(t ORDER BY t COLLATE "C") AS cpf_order,
       bool_and(cpf_digitos(t::cpf) = t) AS cpf_round_trip,
       bool_and(t::cpf::bigint = t::bigint) AS cpf_integer
FROM amostra_cpf;
SELECT count(*) > 500 AS many_cnpjs, count(*) FILTER (WHERE t ~ '[A-Z]') > 400 AS with_letters,
       array_agg(t ORDER BY t::cnpj) = array_agg(t ORDER BY t COLLATE "C") AS cnpj_order,
       bool_and(cnpj_digitos(t::cnpj) = t) AS cnpj_round_trip,
       bool_and(cnpj_digitos(t::cnpj::text::cnpj) = t) AS cnpj_through_mask
FROM amostra_cnpj;

DROP EXTENSION validador;
