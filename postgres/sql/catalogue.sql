-- Every type, function, operator, cast and operator class or family of the
-- extension has a comment; every function is STRICT and IMMUTABLE, and
-- those that cannot raise an error are LEAKPROOF.
-- A database of its own, which no other test's tables are left in.
CREATE DATABASE validador_catalogue TEMPLATE template0;
\c validador_catalogue
CREATE EXTENSION validador;
SELECT pg_describe_object(d.classid, d.objid, 0) AS object
FROM pg_depend d
WHERE d.refclassid = 'pg_extension'::regclass AND d.deptype = 'e'
  AND d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador')
  AND NOT EXISTS (SELECT FROM pg_description c
                  WHERE c.classoid = d.classid AND c.objoid = d.objid AND c.objsubid = 0)
ORDER BY 1;
SELECT d.classid::regclass AS catalogue, count(*)
FROM pg_depend d
WHERE d.refclassid = 'pg_extension'::regclass AND d.deptype = 'e'
  AND d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador')
GROUP BY 1 ORDER BY 1;
SELECT p.oid::regprocedure AS function, p.provolatile, p.proisstrict, p.proparallel
FROM pg_proc p JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
WHERE d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador') AND d.deptype = 'e'
  AND (p.provolatile <> 'i' OR NOT p.proisstrict OR p.proparallel <> 's');
SELECT p.oid::regprocedure AS not_leakproof
FROM pg_proc p JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
WHERE d.refobjid = (SELECT oid FROM pg_extension WHERE extname = 'validador') AND d.deptype = 'e'
  AND NOT p.proleakproof
ORDER BY p.oid::regprocedure::text;
DROP EXTENSION validador;
\c validador_regress
DROP DATABASE validador_catalogue;
