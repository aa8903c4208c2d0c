-- Any bytes, in a UTF8 and in an SQL_ASCII database, get an answer or the
-- input error: never a crash. Each database is made from template0.
CREATE DATABASE validador_ascii ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
CREATE DATABASE validador_utf8 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c validador_ascii
CREATE EXTENSION validador;
SELECT setseed(0.75);
-- Random bytes, NUL aside (no text holds one), digits and separators often.
CREATE TABLE bytes AS
    SELECT n, convert_from(decode(string_agg(
               CASE WHEN random() < 0.3 THEN to_hex(48 + floor(random() * 10)::integer)
                    ELSE lpad(to_hex(1 + floor(random() * 255)::integer), 2, '0') END, '' ORDER BY i), 'hex'),
               'SQL_ASCII') AS t
    FROM generate_series(1, 20000) n, generate_series(1, 1 + (n % 40)) i
    GROUP BY n;
CREATE FUNCTION tentativas(out aceitos integer, out recusados integer) LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    aceitos := 0;
    recusados := 0;
    FOR r IN SELECT t FROM bytes LOOP
        BEGIN
            PERFORM r.t::cpf;
            aceitos := aceitos + 1;
        EXCEPTION WHEN invalid_text_representation THEN
            recusados := recusados + 1;
        END;
        BEGIN
            PERFORM r.t::cnpj;
            aceitos := aceitos + 1;
        EXCEPTION WHEN invalid_text_representation THEN
            recusados := recusados + 1;
        END;
    END LOOP;
END
$$;
SELECT aceitos + recusados FROM tentativas();
SELECT count(*), count(DISTINCT validador_resposta(t)) > 2 AS answers,
       count(*) FILTER (WHERE validador_explicar(t)->>'answer' = validador_resposta(t)) AS explained,
       count(*) FILTER (WHERE cpf_valido(t) OR cnpj_valido(t)) >= 0 AS checked
FROM bytes;
-- Bytes that are not UTF-8 are written as --json writes them: one U+FFFD for
-- each maximal ill-formed subpart (E2 82 is one, FF another).
SELECT convert_to(validador_explicar(convert_from('\x31ff3233c3'::bytea, 'SQL_ASCII'))->>'text', 'SQL_ASCII') = '\x31efbfbd3233efbfbd'::bytea AS replaced,
       convert_to(validador_explicar(convert_from('\x31e282ff32'::bytea, 'SQL_ASCII'))->>'text', 'SQL_ASCII') = '\x31efbfbdefbfbd32'::bytea AS subparts;
SELECT validador_resposta(convert_from('\xe9313233343536373839303987'::bytea, 'SQL_ASCII'));
\c validador_utf8
CREATE EXTENSION validador;
SELECT setseed(0.125);
-- Random characters of every plane, surrogates aside.
CREATE TABLE textos AS
    SELECT n, string_agg(CASE WHEN random() < 0.3 THEN chr(48 + floor(random() * 10)::integer)
                              ELSE chr(CASE WHEN c BETWEEN 55296 AND 57343 THEN 55 ELSE c END) END,
                         '' ORDER BY i) AS t
    FROM generate_series(1, 20000) n, generate_series(1, 1 + (n % 40)) i,
         LATERAL (SELECT 1 + floor(random() * CASE WHEN i % 3 = 0 THEN 1114111 ELSE 700 END)::integer + i * 0 AS c) c
    GROUP BY n;
CREATE TABLE bytes AS SELECT n, t FROM textos;
CREATE FUNCTION tentativas(out aceitos integer, out recusados integer) LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    aceitos := 0;
    recusados := 0;
    FOR r IN SELECT t FROM bytes LOOP
        BEGIN
            PERFORM r.t::cpf;
            aceitos := aceitos + 1;
        EXCEPTION WHEN invalid_text_representation THEN
            recusados := recusados + 1;
        END;
        BEGIN
            PERFORM r.t::cnpj;
            aceitos := aceitos + 1;
        EXCEPTION WHEN invalid_text_representation THEN
            recusados := recusados + 1;
        END;
    END LOOP;
END
$$;
SELECT aceitos + recusados FROM tentativas();
SELECT count(*), count(DISTINCT validador_resposta(t)) > 2 AS answers,
       count(*) FILTER (WHERE validador_explicar(t)->>'text' = t) AS explained
FROM bytes;
SELECT 'CPF nº 123.456.789-09'::cpf;
\c validador_regress
DROP DATABASE validador_ascii;
DROP DATABASE validador_utf8;
