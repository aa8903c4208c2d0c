-- SPDX-License-Identifier: MIT
-- The kind of function that users copy from a blog post to check CPFs and
-- CNPJs in PostgreSQL: the digits taken out with a regular expression, the
-- weights looped over in PL/pgSQL, numeric CNPJs only. The benchmark's
-- reference for the same rules written the usual way; not part of the
-- extension.

CREATE FUNCTION cpf_valido_plpgsql(doc text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    d text := regexp_replace(doc, '[^0-9]', '', 'g');
    soma integer;
    resto integer;
    i integer;
BEGIN
    IF length(d) <> 11 OR d ~ '^(.)\1*$' THEN
        RETURN false;
    END IF;
    soma := 0;
    FOR i IN 1..9 LOOP
        soma := soma + substr(d, i, 1)::integer * (11 - i);
    END LOOP;
    resto := 11 - soma % 11;
    IF resto >= 10 THEN resto := 0; END IF;
    IF resto <> substr(d, 10, 1)::integer THEN
        RETURN false;
    END IF;
    soma := 0;
    FOR i IN 1..10 LOOP
        soma := soma + substr(d, i, 1)::integer * (12 - i);
    END LOOP;
    resto := 11 - soma % 11;
    IF resto >= 10 THEN resto := 0; END IF;
    RETURN resto = substr(d, 11, 1)::integer;
END
$$;

CREATE FUNCTION cnpj_valido_plpgsql(doc text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    d text := regexp_replace(doc, '[^0-9]', '', 'g');
    pesos integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma integer;
    resto integer;
    i integer;
BEGIN
    IF length(d) <> 14 OR d ~ '^(.)\1*$' THEN
        RETURN false;
    END IF;
    soma := 0;
    FOR i IN 1..12 LOOP
        soma := soma + substr(d, i, 1)::integer * pesos[i + 1];
    END LOOP;
    resto := soma % 11;
    resto := CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
    IF resto <> substr(d, 13, 1)::integer THEN
        RETURN false;
    END IF;
    soma := 0;
    FOR i IN 1..13 LOOP
        soma := soma + substr(d, i, 1)::integer * pesos[i];
    END LOOP;
    resto := soma % 11;
    resto := CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
    RETURN resto = substr(d, 14, 1)::integer;
END
$$;
