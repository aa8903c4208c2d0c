-- Behaviours that a fault could break unseen: NULL through every function;
-- a text stored compressed inline, read as its text; validador_explicar of
-- texts of control characters, each written as six bytes, up to a long one;
-- the memory of the last text, with texts of other lengths made of the same
-- words; a HINT that names only a value the type takes.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_faults TEMPLATE template0;
\c validador_faults
CREATE EXTENSION validador;

-- NULL of every argument's type through every function: each is STRICT,
-- and gives NULL.
CREATE TABLE nulos (t text, c cpf, j cnpj, b bigint, i integer, n numeric, ch character(11));
INSERT INTO nulos VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL);
CREATE FUNCTION com_nulos(OUT chamadas integer, OUT nao_nulos text) LANGUAGE plpgsql AS $$
DECLARE
    f record;
    resultado text;
BEGIN
    chamadas := 0;
    nao_nulos := '';
    FOR f IN
        SELECT p.oid::regprocedure AS nome, p.proname,
               (SELECT string_agg(CASE a WHEN 'text'::regtype THEN 't' WHEN 'cpf'::regtype THEN 'c'
                                         WHEN 'cnpj'::regtype THEN 'j' WHEN 'bigint'::regtype THEN 'b'
                                         WHEN 'integer'::regtype THEN 'i' WHEN 'numeric'::regtype THEN 'n'
                                         WHEN 'character'::regtype THEN 'ch' WHEN 'cstring'::regtype THEN 'NULL::cstring'
                                    END, ', ')
                FROM unnest(p.proargtypes::regtype[]) a) AS argumentos
        FROM pg_proc p JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
        WHERE d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador') AND d.deptype = 'e'
          AND NOT 'internal'::regtype = ANY (p.proargtypes::regtype[])
        ORDER BY p.oid::regprocedure::text
    LOOP
        EXECUTE format('SELECT %s(%s)::text FROM nulos', f.nome::regproc, f.argumentos) INTO resultado;
        chamadas := chamadas + 1;
        IF resultado IS NOT NULL THEN
            nao_nulos := nao_nulos || f.nome || ' ';
        END IF;
    END LOOP;
END
$$;
SELECT chamadas > 100 AS every_function, nao_nulos FROM com_nulos();
SELECT cpf_valido(NULL::text), cnpj_valido(NULL), validador_resposta(NULL), validador_explicar(NULL),
       cpf_de(NULL), validador_reparo(NULL), NULL::text = '123.456.789-09'::cpf, cnpj_da_raiz(NULL, '11222333');

-- Long, repetitive texts in a row are stored compressed inline; every
-- function reads them as their text: the same answers as the same text
-- made anew.
CREATE TABLE longos (n integer, t text);
INSERT INTO longos VALUES (1, repeat('123.456.789-09 ', 300)), (2, repeat('11.222.333/0001-81 ', 300)),
                          (3, repeat(' ', 4000) || '123.456.789-09'), (4, '12.ABC.345/01DE-35' || repeat(' ', 4000));
SELECT n, octet_length(t), pg_column_size(t) < 1000 AS compressed,
       validador_resposta(t), cpf_valido(t), cnpj_valido(t)
FROM longos ORDER BY n;
SELECT n,
       validador_resposta(t) = validador_resposta(t || '') AS resposta,
       cpf_valido(t) = cpf_valido(t || '') AND cnpj_valido(t) = cnpj_valido(t || '') AS valido,
       validador_explicar(t) = validador_explicar(t || '') AS explicar,
       cpf_de(t) IS NOT DISTINCT FROM cpf_de(t || '') AND cnpj_de(t) IS NOT DISTINCT FROM cnpj_de(t || '') AS de,
       validador_reparo(t) IS NOT DISTINCT FROM validador_reparo(t || '') AS reparo,
       ('123.456.789-09'::cpf = t) = ('123.456.789-09'::cpf = (t || '')) AS comparado
FROM longos ORDER BY n;

-- Control characters, each \u00XX in the JSON: valid JSON, whatever the
-- length.
SELECT n, validador_explicar(repeat(E'\x01', n))->>'text' = repeat(E'\x01', n) AS same_text,
       validador_explicar(repeat(E'\x1f', n) || '123.456.789-09')->>'answer' AS answer
FROM (VALUES (1), (1000), (100000), (1000000)) AS v(n);

-- The memory of the last text: texts made of the same words, one after the
-- other, differ by their length alone.
CREATE TABLE memoria (n serial, t text);
INSERT INTO memoria (t) VALUES ('00000000000'), ('00000000000000'), ('00000000000'),
    ('11111111111'), ('11111111111111'), ('111111111111111'), ('1111111111111111'),
    ('0000000000000000'), ('00000000000000000000000000000000'), ('0000000000000000000000000000000000'),
    ('12345678909'), ('1234567890912345678909'), ('12345678909123456789091234567890'),
    ('00000000191'), ('00000000000191'), ('00000000191');
SELECT n, t, validador_resposta(t), cpf_valido(t), cnpj_valido(t),
       validador_resposta(t) = validador_explicar(t)->>'answer' AS same_answer
FROM (SELECT n, t FROM memoria ORDER BY n) m;

-- Every HINT names a number that the type takes as it is written.
CREATE FUNCTION recusa(texto text, tipo regtype, OUT estado text, OUT dica text) LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SELECT %L::%s', texto, tipo);
    estado := 'aceito';
EXCEPTION WHEN invalid_text_representation THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, dica = PG_EXCEPTION_HINT;
    dica := nullif(dica, '');
END
$$;
CREATE TABLE dicas AS
    SELECT t, k::regtype AS tipo
    FROM (VALUES ('76.363.6X3/G49K-62 n 5'), ('A1.B2C.345/6789-09 e mais'), ('CPF 123.456.789-09'),
                 ('x 12.abc.345/01de-35 y'), ('12abc34501de35'), ('h60kvj50ce9u40'), ('191'),
                 ('5298224725'), ('74452907881.0'), ('11222333000181,00'), ('1122233300018'),
                 ('nº 11.222.333/0001-81.'), ('A1B2C345678909'), ('1z.222.3z3/000q-81')) AS v(t),
         unnest(ARRAY['cpf', 'cnpj']) k;
SELECT d.t, d.tipo, r.dica,
       (recusa(substring(r.dica FROM '[0-9A-Z][0-9A-Z./-]+[0-9]'), d.tipo)).estado AS hint_read
FROM dicas d, recusa(d.t, d.tipo) r
WHERE r.dica IS NOT NULL
ORDER BY d.t, d.tipo::text;
DROP EXTENSION validador CASCADE;
DROP TABLE nulos, longos, memoria, dicas;
DROP FUNCTION com_nulos;
\c validador_regress
DROP DATABASE validador_faults;
