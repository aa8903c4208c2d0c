-- A database owner who is no superuser creates the extension (it is
-- trusted), uses it, and drops it; nothing of it is left behind.
CREATE ROLE dono LOGIN;
CREATE DATABASE validador_dono OWNER dono TEMPLATE template0;
\c validador_dono dono
SELECT rolsuper FROM pg_roles WHERE rolname = current_user;
CREATE TEMP TABLE antes (catalogo text, count bigint);
INSERT INTO antes
    SELECT 'pg_class' AS catalogo, count(*) FROM pg_class UNION ALL
    SELECT 'pg_type', count(*) FROM pg_type UNION ALL
    SELECT 'pg_proc', count(*) FROM pg_proc UNION ALL
    SELECT 'pg_operator', count(*) FROM pg_operator UNION ALL
    SELECT 'pg_opclass', count(*) FROM pg_opclass UNION ALL
    SELECT 'pg_opfamily', count(*) FROM pg_opfamily UNION ALL
    SELECT 'pg_amop', count(*) FROM pg_amop UNION ALL
    SELECT 'pg_amproc', count(*) FROM pg_amproc UNION ALL
    SELECT 'pg_cast', count(*) FROM pg_cast UNION ALL
    SELECT 'pg_depend', count(*) FROM pg_depend UNION ALL
    SELECT 'pg_description', count(*) FROM pg_description;
CREATE EXTENSION validador;
SELECT extname, extversion, extrelocatable, pg_get_userbyid(extowner) AS owner FROM pg_extension WHERE extname = 'validador';
-- Everything in the extension's schema. Its objects belong to the bootstrap
-- superuser (the script of a trusted extension runs as that one), the
-- extension itself to the database's owner.
SELECT count(*) AS functions, count(*) FILTER (WHERE n.nspname <> 'public') AS elsewhere,
       count(*) FILTER (WHERE p.proowner <> 10) AS not_bootstrap
FROM pg_depend d JOIN pg_proc p ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
     JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE d.refclassid = 'pg_extension'::regclass
  AND d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador');
CREATE TABLE empresas (doc cnpj UNIQUE, nome text CHECK (cnpj_valido(nome) OR true));
INSERT INTO empresas VALUES ('12.ABC.345/01DE-35', 'x');
SELECT doc, cnpj_digitos(doc) FROM empresas;
-- From another search_path, the objects are found by their schema.
SET search_path = pg_catalog;
SELECT public.validador_resposta('11.222.333/0001-81'), '11222333000181'::public.cnpj;
RESET search_path;
DROP TABLE empresas;
DROP EXTENSION validador;
SELECT a.catalogo, a.count AS antes, d.count AS depois FROM antes a
JOIN (SELECT 'pg_class' AS catalogo, count(*) FROM pg_class UNION ALL
      SELECT 'pg_type', count(*) FROM pg_type UNION ALL
      SELECT 'pg_proc', count(*) FROM pg_proc UNION ALL
      SELECT 'pg_operator', count(*) FROM pg_operator UNION ALL
      SELECT 'pg_opclass', count(*) FROM pg_opclass UNION ALL
      SELECT 'pg_opfamily', count(*) FROM pg_opfamily UNION ALL
      SELECT 'pg_amop', count(*) FROM pg_amop UNION ALL
      SELECT 'pg_amproc', count(*) FROM pg_amproc UNION ALL
      SELECT 'pg_cast', count(*) FROM pg_cast UNION ALL
      SELECT 'pg_depend', count(*) FROM pg_depend UNION ALL
      SELECT 'pg_description', count(*) FROM pg_description) d USING (catalogo)
WHERE a.count <> d.count;
\c validador_regress postgres
DROP DATABASE validador_dono;
DROP ROLE dono;
