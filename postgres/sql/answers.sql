-- The rules' functions on texts at the edges. They keep the last text they
-- answered and its answer, so that cnpj_valido right after cpf_valido on the
-- same bytes reads it back, and they answer false at once for a text too
-- short to hold a CPF (11 bytes) or a CNPJ (14): neither may ever change an
-- answer. validador_explicar keeps nothing, and is the reference here.
CREATE DATABASE validador_answers ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c validador_answers
CREATE EXTENSION validador;
-- In this order, one after the other: neighbours share a length, and often
-- all but one byte.
CREATE TABLE bordas (n serial, t text);
INSERT INTO bordas (t) VALUES
    (''), ('1'), ('1234567890'), ('123.456.789'), ('12345678909'), ('12345678900'),
    ('12345678908'), ('02345678909'), (' 2345678909 '), ('123456789012'),
    ('1234567890123'), ('1122233300018'), ('11222333000181'), ('11222333000180'),
    ('01222333000181'), ('123.456.789-09'), ('123.456.789-0'), ('11.222.333/0001-81'),
    ('11.222.333/0001-82'), ('12ABC34501DE3'), ('12ABC34501DE35'), ('12ABC34501DE36'),
    ('12abc34501de35'), ('12.abc.345/01de-35'), ('12.ABC.345/01DE-35'), ('ABCDEFGHIJK'),
    ('ABCDEFGHIJKLMN'), ('1234567890a'), ('a1234567890'), ('12345678909a'),
    ('CPF 12345678909'), ('CPF 12345678908'), ('nº 123.456.789-09'), ('nº 123.456.789-08'),
    ('00000000000'), ('11111111111'), ('00000000000000'), ('74452907881.0'),
    ('1,12223E+13'), ('123 456 789 09'), ('1.2.3.4.5.6.7.8.9.0.9'), ('1.2.3.4.5.6.7.8.9.0.8'),
    (convert_from('\xe9313233343536373839303987'::bytea, 'SQL_ASCII')),
    (convert_from('\xe9313233343536373839303887'::bytea, 'SQL_ASCII')),
    (convert_from('\x3132333435363738393039ff'::bytea, 'SQL_ASCII')),
    (convert_from('\x31323334353637383930ff39'::bytea, 'SQL_ASCII')),
    (convert_from('\xc3a931323334353637383930'::bytea, 'SQL_ASCII')),
    (repeat(' ', 53) || '12345678909'), (repeat(' ', 53) || '12345678908'),
    (repeat(' ', 54) || '12345678909'), (repeat(' ', 54) || '12345678908'),
    (repeat(' ', 50) || '11222333000181'), (repeat(' ', 50) || '11222333000182'),
    (repeat(' ', 51) || '11222333000181'), (repeat(' ', 51) || '11222333000182'),
    ('12345678909' || repeat(' ', 53)), ('12345678908' || repeat(' ', 53)),
    ('12345678909' || repeat(' ', 54)), ('12345678908' || repeat(' ', 54)),
    -- Each third text is the second with some bytes of the first: a memory
    -- that kept less of a text than it compares would take them for it.
    ('ABCDEFGH909 e mais'), ('12345678908'), ('12345678909'),
    ('123'), ('abc45678909'), ('12345678909');
SELECT n, octet_length(t) AS bytes, CASE WHEN octet_length(t) > 30 THEN left(trim(t), 14) || '...'
            ELSE encode(convert_to(t, 'SQL_ASCII'), 'escape') END AS t,
       validador_resposta(t), cpf_valido(t), cnpj_valido(t)
FROM bordas ORDER BY n;
-- The same texts, the questions in every order, against the reference.
SELECT count(*) AS texts,
       count(*) FILTER (WHERE cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')
                           OR cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')) AS cpf_first,
       count(*) FILTER (WHERE cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')
                           OR cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')) AS cnpj_first,
       count(*) FILTER (WHERE validador_resposta(t) <> validador_explicar(t)->>'answer') AS captions
FROM (SELECT t FROM bordas ORDER BY n) b;
-- Every byte of valid numbers changed in turn, each text right after its
-- neighbour of the same length: a memory that compared fewer bytes than
-- the text's would give the neighbour's answer.
CREATE TABLE vizinhos AS
    SELECT row_number() OVER (ORDER BY b, i, c) AS n,
           overlay(t placing c from i for 1) AS t
    FROM (VALUES (1, '12345678909'), (2, '123.456.789-09'), (3, '11222333000181'),
                 (4, '11.222.333/0001-81'), (5, '12ABC34501DE35'), (6, '12.ABC.345/01DE-35'),
                 (7, 'CPF 123.456.789-09, CNPJ 11.222.333/0001-81'),
                 (8, repeat(' ', 53) || '12345678909'),
                 (9, repeat('-', 50) || '11222333000181'),
                 (10, '12345678909' || repeat(' ', 60))) AS v(b, t),
         generate_series(1, octet_length(t)) i,
         unnest(ARRAY['0', '1', '8', '9', 'A', 'z', '.', '/', ' ']) c;
SELECT count(*) AS texts,
       count(*) FILTER (WHERE validador_explicar(t)->>'valid' = 'true') AS valid,
       count(*) FILTER (WHERE cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')
                           OR cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')) AS cpf_first,
       count(*) FILTER (WHERE cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')
                           OR cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')) AS cnpj_first,
       count(*) FILTER (WHERE validador_resposta(t) <> validador_explicar(t)->>'answer') AS captions
FROM (SELECT t FROM vizinhos ORDER BY n) v;
-- The usual forms of a number, which the questions answer where they
-- stand, right at their edges: each character replaced by a byte next to
-- a class it could be taken for (digits, letters of either case,
-- separators, bytes with the top bit set) or dropped, and every pair of
-- check digits after bases whose arithmetic may hold although they are
-- never issued. Each against the reference.
CREATE TABLE formas AS
    SELECT row_number() OVER (ORDER BY b, i, c) AS n, overlay(t placing c from i for 1) AS t
    FROM (VALUES (1, '52998224725'), (2, '111.111.111-11'), (3, '12.abc.345/01de-35'),
                 (4, '12.aBc.345/01De-35'), (5, 'A1B2C345678909'), (6, 'A1.B2C.345/6789-09'),
                 (7, 'AAAAAAAAAAAA00'), (8, '00.000.000/0000-00'),
                 (9, 'ZZ.ZZZ.ZZZ/ZZZZ-99')) AS v(b, t),
         generate_series(1, octet_length(t)) i,
         unnest(ARRAY['0', '5', '9', '/', ':', '@', 'Z', '[', '`', 'z', '{', '-', '.', ' ', '',
                      convert_from('\xc3'::bytea, 'SQL_ASCII'),
                      convert_from('\xb9'::bytea, 'SQL_ASCII')]) c
    UNION ALL
    SELECT 1000 + row_number() OVER (ORDER BY b, p), b || lpad(p::text, 2, '0')
    FROM unnest(ARRAY['000000000', '111111111', '111.111.111-', '111111111111', 'AAAAAAAAAAAA',
                      'zz.zzz.zzz/zzzz-', '11.111.111/1111-']) b,
         generate_series(0, 99) p;
SELECT count(*) AS texts,
       count(*) FILTER (WHERE validador_explicar(t)->>'valid' = 'true') AS valid,
       count(*) FILTER (WHERE cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')
                           OR cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')) AS cpf_first,
       count(*) FILTER (WHERE cnpj_valido(t) <> (validador_explicar(t)->>'answer' = 'CNPJ Verdadeiro')
                           OR cpf_valido(t) <> (validador_explicar(t)->>'answer' = 'CPF Verdadeiro')) AS cnpj_first,
       count(*) FILTER (WHERE validador_resposta(t) <> validador_explicar(t)->>'answer') AS captions
FROM (SELECT t FROM formas ORDER BY n) f;
\c postgres
DROP DATABASE validador_answers;
