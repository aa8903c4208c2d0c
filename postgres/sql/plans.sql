-- The types in plans: an index scan for one number (also for a text or
-- varchar parameter), a hash join, merge join, GROUP BY and DISTINCT, and
-- the same answers under a parallel plan with workers launched.
CREATE EXTENSION validador;
SELECT setseed(0.5);
CREATE TABLE clientes (id serial, doc cpf PRIMARY KEY, texto text);
INSERT INTO clientes (doc, texto)
    SELECT t::cpf, t FROM (SELECT DISTINCT lpad((floor(random() * 1e11))::bigint::text, 11, '0') AS t
                           FROM generate_series(1, 500000)) s
    WHERE cpf_valido(t);
INSERT INTO clientes (doc, texto) VALUES ('123.456.789-09', '12345678909');
CREATE TABLE empresas (doc cnpj);
INSERT INTO empresas VALUES ('11.222.333/0001-81'), ('12.ABC.345/01DE-35'), ('11222333000181');
CREATE INDEX ON empresas USING hash (doc);
ANALYZE clientes, empresas;

EXPLAIN (COSTS OFF) SELECT id FROM clientes WHERE doc = '123.456.789-09';
SELECT texto FROM clientes WHERE doc = '123.456.789-09';
-- A driver's string parameter, as JDBC's setString sends it.
PREPARE por_texto(text) AS SELECT texto FROM clientes WHERE doc = $1;
PREPARE por_varchar(varchar) AS SELECT texto FROM clientes WHERE $1 = doc;
SET plan_cache_mode = force_generic_plan;
EXPLAIN (COSTS OFF) EXECUTE por_texto('123.456.789-09');
EXECUTE por_texto('123.456.789-09');
EXPLAIN (COSTS OFF) EXECUTE por_varchar('12345678909');
EXECUTE por_varchar('12345678909');
RESET plan_cache_mode;
SET enable_seqscan = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM empresas WHERE doc = '12ABC34501DE35';
SELECT count(*) FROM empresas WHERE doc = '12ABC34501DE35';
RESET enable_seqscan;

-- Joins on the type: hash and merge, and both give the same rows.
CREATE TABLE pedidos AS SELECT doc, id % 7 AS loja FROM clientes WHERE id % 3 = 0;
ANALYZE pedidos;
SET enable_mergejoin = off;
SET enable_nestloop = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM clientes c JOIN pedidos p ON c.doc = p.doc;
SELECT count(*) = (SELECT count(*) FROM pedidos) FROM clientes c JOIN pedidos p ON c.doc = p.doc;
RESET enable_mergejoin;
SET enable_hashjoin = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM clientes c JOIN pedidos p ON c.doc = p.doc;
SELECT count(*) = (SELECT count(*) FROM pedidos) FROM clientes c JOIN pedidos p ON c.doc = p.doc;
RESET enable_hashjoin;
RESET enable_nestloop;
SELECT doc, count(*) FROM empresas GROUP BY doc ORDER BY doc;
SELECT DISTINCT doc FROM empresas ORDER BY doc DESC;
SET enable_hashagg = off;
SELECT count(DISTINCT doc) FROM empresas;
RESET enable_hashagg;

-- Parallel: the same answers, with workers really launched. The setting
-- that forces it has another name from PostgreSQL 16 on.
CREATE FUNCTION workers_launched(query text) RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    plan jsonb;
BEGIN
    EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) ' || query INTO plan;
    RETURN jsonb_path_query_first(plan, 'strict $.**."Workers Launched"')::integer;
END
$$;
-- Texts of every answer: the numbers, cut, lengthened, in words.
CREATE TABLE mistura AS
    SELECT CASE id % 5 WHEN 0 THEN texto WHEN 1 THEN left(texto, 10) WHEN 2 THEN texto || '000'
                       WHEN 3 THEN 'CPF ' || doc::text ELSE translate(texto, '0123456789', 'abcdefghij') END AS t
    FROM clientes;
ANALYZE mistura;
CREATE VIEW respostas AS
    SELECT count(*) FILTER (WHERE validador_resposta(t) = 'Erro') AS erro,
           count(*) FILTER (WHERE validador_resposta(t) = 'CPF Verdadeiro') AS cpf_verdadeiro,
           count(*) FILTER (WHERE validador_resposta(t) = 'CPF Falso') AS cpf_falso,
           count(*) FILTER (WHERE validador_resposta(t) = 'CNPJ Verdadeiro') AS cnpj_verdadeiro,
           count(*) FILTER (WHERE validador_resposta(t) = 'CNPJ Falso') AS cnpj_falso,
           count(*) FILTER (WHERE cpf_valido(t)) AS cpf_valido,
           count(*) FILTER (WHERE cnpj_valido(t)) AS cnpj_valido,
           count(*) FILTER (WHERE validador_explicar(t)->>'reason' = 'check-digits') AS check_digits
    FROM mistura;
CREATE TABLE respostas_em_serie AS TABLE respostas;
SELECT erro > 0 AND cpf_verdadeiro > 0 AND cpf_falso > 0 AND cnpj_falso > 0 AS every_kind
FROM respostas_em_serie;
SET max_parallel_workers_per_gather = 2;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
-- Every row in a worker.
SET parallel_leader_participation = off;
SELECT set_config(CASE WHEN current_setting('server_version_num')::integer >= 160000
                       THEN 'debug_parallel_query' ELSE 'force_parallel_mode' END, 'on', false) IS NOT NULL;
EXPLAIN (COSTS OFF) SELECT * FROM respostas;
SELECT workers_launched('SELECT * FROM respostas') AS workers;
SELECT (SELECT respostas FROM respostas) = (SELECT respostas_em_serie FROM respostas_em_serie) AS same_answers;
EXPLAIN (COSTS OFF) SELECT count(*) FROM clientes WHERE doc = texto::cpf AND doc::text LIKE '%-%';
SELECT workers_launched($$SELECT count(*) FROM clientes WHERE doc = texto::cpf AND doc::text LIKE '%-%'$$) AS workers;
SELECT count(*) = (SELECT count(*) FROM clientes) FROM clientes WHERE doc = texto::cpf AND doc::text LIKE '%-%';

DROP EXTENSION validador CASCADE;
