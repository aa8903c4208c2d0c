-- SPDX-License-Identifier: MIT
-- validador 1.0: the types cpf and cnpj, and the rules of Validador on text.

\echo Use "CREATE EXTENSION validador" to load this file. \quit

-- How the types are stored. These bytes outlive every upgrade (pg_upgrade
-- copies them as they are), so this format never changes:
--
--   cpf   8 bytes, by value: the integer of its 11 digits
--         (123.456.789-09 is 12345678909).
--   cnpj  8 bytes, by value: its 12 base characters as a number in base 36,
--         the digits 0 to 9 being 0 to 9 and the letters A to Z 10 to 35
--         (12.ABC.345/01DE-35 is 12ABC34501DE read in base 36). Its two
--         check digits are not stored: they are computed again whenever it is
--         written. 36^12 < 2^63, and the integers sort as the texts do.
--
-- The binary form (send and receive, COPY ... BINARY) is the same integer,
-- 8 bytes in network order; receive refuses an integer that is not a valid
-- number. Comparison, hashing and their estimators are bigint's own.
--
-- Every function is IMMUTABLE: indexes and CHECK constraints built on them
-- must be rebuilt (REINDEX, constraints validated again) if a rule ever
-- changes; the release notes say when.

-- The rules on any text, exactly as the command line answers them.

CREATE FUNCTION @extschema@.validador_resposta(text) RETURNS text
    AS 'MODULE_PATHNAME', 'validador_resposta'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
COMMENT ON FUNCTION @extschema@.validador_resposta(text) IS
    'the answer for a text, as validador --check gives it';

CREATE FUNCTION @extschema@.cpf_valido(text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_valido'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
COMMENT ON FUNCTION @extschema@.cpf_valido(text) IS
    'whether the answer for a text is CPF Verdadeiro';

CREATE FUNCTION @extschema@.cnpj_valido(text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_valido'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
COMMENT ON FUNCTION @extschema@.cnpj_valido(text) IS
    'whether the answer for a text is CNPJ Verdadeiro';

-- Not LEAKPROOF: jsonb refuses strings of 256 MB and more.
CREATE FUNCTION @extschema@.validador_explicar(text) RETURNS jsonb
    AS 'MODULE_PATHNAME', 'validador_explicar'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION @extschema@.validador_explicar(text) IS
    'the answer for a text and why, as an object of validador --json';

-- The type cpf.

CREATE TYPE @extschema@.cpf;

CREATE FUNCTION @extschema@.cpf_in(cstring) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_in'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf_out(@extschema@.cpf) RETURNS cstring
    AS 'MODULE_PATHNAME', 'cpf_out'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_recv(internal) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_recv'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf_send(@extschema@.cpf) RETURNS bytea
    AS 'MODULE_PATHNAME', 'cpf_send'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE TYPE @extschema@.cpf (
    INPUT = @extschema@.cpf_in,
    OUTPUT = @extschema@.cpf_out,
    RECEIVE = @extschema@.cpf_recv,
    SEND = @extschema@.cpf_send,
    INTERNALLENGTH = 8,
    PASSEDBYVALUE,
    ALIGNMENT = double,
    STORAGE = plain
);
COMMENT ON TYPE @extschema@.cpf IS
    'a valid CPF, written 000.000.000-00';

CREATE FUNCTION @extschema@.cpf_digitos(@extschema@.cpf) RETURNS text
    AS 'MODULE_PATHNAME', 'cpf_digitos'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
COMMENT ON FUNCTION @extschema@.cpf_digitos(@extschema@.cpf) IS
    'the CPF bare: its 11 digits';

-- Casts: from text when stored (as a column's type asks), to text, and
-- from a number kept as a bigint (its digits with zeros in front).

CREATE FUNCTION @extschema@.cpf(text) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_from_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text(@extschema@.cpf) RETURNS text
    AS 'MODULE_PATHNAME', 'cpf_to_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf(bigint) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_from_bigint'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE CAST (text AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(text) AS ASSIGNMENT;
CREATE CAST (varchar AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(text) AS ASSIGNMENT;
CREATE CAST (@extschema@.cpf AS text) WITH FUNCTION @extschema@.text(@extschema@.cpf) AS ASSIGNMENT;
CREATE CAST (bigint AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(bigint);
-- The stored integer is the number itself.
CREATE CAST (@extschema@.cpf AS bigint) WITHOUT FUNCTION;

-- Comparison: bigint's own functions, which raise nothing.
CREATE FUNCTION @extschema@.cpf_eq(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_ne(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_lt(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_le(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_gt(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_ge(@extschema@.cpf, @extschema@.cpf) RETURNS boolean
    AS 'int8ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_cmp(@extschema@.cpf, @extschema@.cpf) RETURNS integer
    AS 'btint8cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_sortsupport(internal) RETURNS void
    AS 'btint8sortsupport' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf_hash(@extschema@.cpf) RETURNS integer
    AS 'hashint8' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_hash_extended(@extschema@.cpf, bigint) RETURNS bigint
    AS 'hashint8extended' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE OPERATOR @extschema@.= (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_eq,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_ne,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE OPERATOR @extschema@.< (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_lt,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_le,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_gt,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = @extschema@.cpf, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.cpf_ge,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);

CREATE OPERATOR CLASS @extschema@.cpf_ops DEFAULT FOR TYPE @extschema@.cpf USING btree AS
    OPERATOR 1 @extschema@.<,
    OPERATOR 2 @extschema@.<=,
    OPERATOR 3 @extschema@.=,
    OPERATOR 4 @extschema@.>=,
    OPERATOR 5 @extschema@.>,
    FUNCTION 1 @extschema@.cpf_cmp(@extschema@.cpf, @extschema@.cpf),
    FUNCTION 2 @extschema@.cpf_sortsupport(internal),
    -- Equal values have equal bytes: the index may keep duplicates once.
    FUNCTION 4 pg_catalog.btequalimage(oid);

CREATE OPERATOR CLASS @extschema@.cpf_hash_ops DEFAULT FOR TYPE @extschema@.cpf USING hash AS
    OPERATOR 1 @extschema@.=,
    FUNCTION 1 @extschema@.cpf_hash(@extschema@.cpf),
    FUNCTION 2 @extschema@.cpf_hash_extended(@extschema@.cpf, bigint);

-- A CPF against a text or varchar parameter (what drivers send for
-- strings): the text is read as a cpf, so the comparison is the cpf's own
-- and uses its indexes. These SQL functions are inlined by the planner into
-- "doc = cpf($1)"; a text that is no valid CPF is the input error.
CREATE FUNCTION @extschema@.cpf_eq_text(@extschema@.cpf, text) RETURNS boolean
    AS 'SELECT $1 OPERATOR(@extschema@.=) @extschema@.cpf($2)'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf_ne_text(@extschema@.cpf, text) RETURNS boolean
    AS 'SELECT $1 OPERATOR(@extschema@.<>) @extschema@.cpf($2)'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text_eq_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'SELECT @extschema@.cpf($1) OPERATOR(@extschema@.=) $2'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text_ne_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'SELECT @extschema@.cpf($1) OPERATOR(@extschema@.<>) $2'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE OPERATOR @extschema@.= (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_eq_text,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_ne_text,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE OPERATOR @extschema@.= (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_eq_cpf,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_ne_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);

-- The type cnpj.

CREATE TYPE @extschema@.cnpj;

CREATE FUNCTION @extschema@.cnpj_in(cstring) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_in'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj_out(@extschema@.cnpj) RETURNS cstring
    AS 'MODULE_PATHNAME', 'cnpj_out'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_recv(internal) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_recv'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj_send(@extschema@.cnpj) RETURNS bytea
    AS 'MODULE_PATHNAME', 'cnpj_send'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE TYPE @extschema@.cnpj (
    INPUT = @extschema@.cnpj_in,
    OUTPUT = @extschema@.cnpj_out,
    RECEIVE = @extschema@.cnpj_recv,
    SEND = @extschema@.cnpj_send,
    INTERNALLENGTH = 8,
    PASSEDBYVALUE,
    ALIGNMENT = double,
    STORAGE = plain
);
COMMENT ON TYPE @extschema@.cnpj IS
    'a valid CNPJ, written 00.000.000/0000-00';

CREATE FUNCTION @extschema@.cnpj_digitos(@extschema@.cnpj) RETURNS text
    AS 'MODULE_PATHNAME', 'cnpj_digitos'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
COMMENT ON FUNCTION @extschema@.cnpj_digitos(@extschema@.cnpj) IS
    'the CNPJ bare: its 14 characters';

-- Casts: from text when stored (as a column's type asks), to text, and
-- from a number kept as a bigint (its digits with zeros in front).

CREATE FUNCTION @extschema@.cnpj(text) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_from_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text(@extschema@.cnpj) RETURNS text
    AS 'MODULE_PATHNAME', 'cnpj_to_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj(bigint) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_from_bigint'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE CAST (text AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(text) AS ASSIGNMENT;
CREATE CAST (varchar AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(text) AS ASSIGNMENT;
CREATE CAST (@extschema@.cnpj AS text) WITH FUNCTION @extschema@.text(@extschema@.cnpj) AS ASSIGNMENT;
CREATE CAST (bigint AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(bigint);

-- Comparison: bigint's own functions, which raise nothing.
CREATE FUNCTION @extschema@.cnpj_eq(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_ne(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_lt(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_le(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_gt(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_ge(@extschema@.cnpj, @extschema@.cnpj) RETURNS boolean
    AS 'int8ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_cmp(@extschema@.cnpj, @extschema@.cnpj) RETURNS integer
    AS 'btint8cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_sortsupport(internal) RETURNS void
    AS 'btint8sortsupport' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj_hash(@extschema@.cnpj) RETURNS integer
    AS 'hashint8' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_hash_extended(@extschema@.cnpj, bigint) RETURNS bigint
    AS 'hashint8extended' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE OPERATOR @extschema@.= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_eq,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_ne,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE OPERATOR @extschema@.< (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_lt,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_le,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_gt,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.cnpj_ge,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);

CREATE OPERATOR CLASS @extschema@.cnpj_ops DEFAULT FOR TYPE @extschema@.cnpj USING btree AS
    OPERATOR 1 @extschema@.<,
    OPERATOR 2 @extschema@.<=,
    OPERATOR 3 @extschema@.=,
    OPERATOR 4 @extschema@.>=,
    OPERATOR 5 @extschema@.>,
    FUNCTION 1 @extschema@.cnpj_cmp(@extschema@.cnpj, @extschema@.cnpj),
    FUNCTION 2 @extschema@.cnpj_sortsupport(internal),
    -- Equal values have equal bytes: the index may keep duplicates once.
    FUNCTION 4 pg_catalog.btequalimage(oid);

CREATE OPERATOR CLASS @extschema@.cnpj_hash_ops DEFAULT FOR TYPE @extschema@.cnpj USING hash AS
    OPERATOR 1 @extschema@.=,
    FUNCTION 1 @extschema@.cnpj_hash(@extschema@.cnpj),
    FUNCTION 2 @extschema@.cnpj_hash_extended(@extschema@.cnpj, bigint);

-- A CNPJ against a text or varchar parameter (what drivers send for
-- strings): the text is read as a cnpj, so the comparison is the cnpj's own
-- and uses its indexes. These SQL functions are inlined by the planner into
-- "doc = cnpj($1)"; a text that is no valid CNPJ is the input error.
CREATE FUNCTION @extschema@.cnpj_eq_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'SELECT $1 OPERATOR(@extschema@.=) @extschema@.cnpj($2)'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj_ne_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'SELECT $1 OPERATOR(@extschema@.<>) @extschema@.cnpj($2)'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text_eq_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'SELECT @extschema@.cnpj($1) OPERATOR(@extschema@.=) $2'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.text_ne_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'SELECT @extschema@.cnpj($1) OPERATOR(@extschema@.<>) $2'
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE;
CREATE OPERATOR @extschema@.= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_eq_text,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_ne_text,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE OPERATOR @extschema@.= (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_eq_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_ne_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
