-- SPDX-License-Identifier: MIT
-- validador 1.0 to 1.1: comparisons with text that never fail, in the
-- types' index families; a CNPJ's binary form that is its number; casts from
-- the integers, numeric and char(n); the lenient reading into the types, the
-- repair, a CPF's partial mask, a CNPJ's structure; a comment on every
-- object. CREATE EXTENSION runs 1.0's script and then this one, so that a
-- new database and an updated one hold the same objects. The stored bytes
-- do not change.

\echo Use "ALTER EXTENSION validador UPDATE TO '1.1'" to load this file. \quit

-- The binary form of a cnpj (COPY ... BINARY, a driver's binary results).
-- 1.0 sent the stored base-36 integer, which a bigint column of CNPJs does
-- not hold: from 1.1 a numeric CNPJ travels as its 14 digits' value, its
-- check digits verified on receive, and one with letters as minus the
-- base-36 value of its 12 base characters. No other integer is taken
-- (22P03), so a binary file that 1.0 wrote is refused rather than read as
-- other numbers. A cpf's binary form, its 11 digits' value, is unchanged.
CREATE OR REPLACE FUNCTION @extschema@.cnpj_recv(internal) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_recv_number'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE OR REPLACE FUNCTION @extschema@.cnpj_send(@extschema@.cnpj) RETURNS bytea
    AS 'MODULE_PATHNAME', 'cnpj_send_number'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;


-- CPF against text and varchar: the text is read as the type reads it (the
-- number alone, bare or in its mask, white space around), and one that is
-- not a valid CPF is simply not equal; never an error. For the order, a
-- text written as the number alone stands at its digits whatever its check
-- digits (so that a range may have bounds such as '100.000.000-00'), any
-- other text below every number. The functions of 1.0's = and <> were SQL
-- that read the text as a cpf and failed on the first dirty one.

CREATE FUNCTION @extschema@.cpf_lt_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_lt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_lt_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_lt_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_le_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_le_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_le_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_le_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.cpf_eq_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_eq_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.text_eq_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_eq_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_ge_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_ge_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_ge_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_ge_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_gt_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_gt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_gt_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_gt_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.cpf_ne_text(@extschema@.cpf, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_ne_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.text_ne_cpf(text, @extschema@.cpf) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_ne_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OPERATOR @extschema@.< (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_lt_text,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.< (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_lt_cpf,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_le_text,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_le_cpf,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_ge_text,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_ge_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = @extschema@.cpf, RIGHTARG = text, FUNCTION = @extschema@.cpf_gt_text,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = text, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.text_gt_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE FUNCTION @extschema@.cpf_cmp_text(@extschema@.cpf, text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cpf_cmp_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_cmp_cpf(text, @extschema@.cpf) RETURNS integer
    AS 'MODULE_PATHNAME', 'text_cmp_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_texts_cmp(text, text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cpf_texts_cmp'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_text_hash(text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cpf_text_hash'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_text_hash_extended(text, bigint) RETURNS bigint
    AS 'MODULE_PATHNAME', 'cpf_text_hash_extended'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

-- In the families, an index serves a text, an array of texts (which the
-- b-tree sorts with the (text, text) order first) and a range; a text
-- column joins a cpf column by hash.
ALTER OPERATOR FAMILY @extschema@.cpf_ops USING btree ADD
    OPERATOR 1 @extschema@.< (@extschema@.cpf, text),
    OPERATOR 2 @extschema@.<= (@extschema@.cpf, text),
    OPERATOR 3 @extschema@.= (@extschema@.cpf, text),
    OPERATOR 4 @extschema@.>= (@extschema@.cpf, text),
    OPERATOR 5 @extschema@.> (@extschema@.cpf, text),
    OPERATOR 1 @extschema@.< (text, @extschema@.cpf),
    OPERATOR 2 @extschema@.<= (text, @extschema@.cpf),
    OPERATOR 3 @extschema@.= (text, @extschema@.cpf),
    OPERATOR 4 @extschema@.>= (text, @extschema@.cpf),
    OPERATOR 5 @extschema@.> (text, @extschema@.cpf),
    FUNCTION 1 (@extschema@.cpf, text) @extschema@.cpf_cmp_text(@extschema@.cpf, text),
    FUNCTION 1 (text, @extschema@.cpf) @extschema@.text_cmp_cpf(text, @extschema@.cpf),
    FUNCTION 1 (text, text) @extschema@.cpf_texts_cmp(text, text);
-- Two texts that stand for the same CPF: what a hashed IN (SELECT ...) and
-- a semi-join group the texts of a subquery with.
CREATE FUNCTION @extschema@.cpf_texts_eq(text, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cpf_texts_eq'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OPERATOR @extschema@.#= (
    LEFTARG = text, RIGHTARG = text, FUNCTION = @extschema@.cpf_texts_eq,
    COMMUTATOR = OPERATOR(@extschema@.#=),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES
);
ALTER OPERATOR FAMILY @extschema@.cpf_hash_ops USING hash ADD
    OPERATOR 1 @extschema@.#= (text, text),
    OPERATOR 1 @extschema@.= (@extschema@.cpf, text),
    OPERATOR 1 @extschema@.= (text, @extschema@.cpf),
    FUNCTION 1 (text) @extschema@.cpf_text_hash(text),
    FUNCTION 2 (text) @extschema@.cpf_text_hash_extended(text, bigint);
-- PostgreSQL 15's ALTER OPERATOR cannot mark an operator HASHES.
UPDATE pg_catalog.pg_operator SET oprcanhash = true
WHERE oprname = '=' AND oprnamespace = '@extschema@'::regnamespace
  AND ((oprleft = '@extschema@.cpf'::regtype AND oprright = 'text'::regtype)
       OR (oprleft = 'text'::regtype AND oprright = '@extschema@.cpf'::regtype));


-- CNPJ against text and varchar: the text is read as the type reads it (the
-- number alone, bare or in its mask, white space around), and one that is
-- not a valid CNPJ is simply not equal; never an error. For the order, a
-- text written as the number alone stands at its digits whatever its check
-- digits (so that a range may have bounds such as '100.000.000-00'), any
-- other text below every number. The functions of 1.0's = and <> were SQL
-- that read the text as a cnpj and failed on the first dirty one.

CREATE FUNCTION @extschema@.cnpj_lt_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_lt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_lt_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_lt_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_le_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_le_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_le_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_le_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.cnpj_eq_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_eq_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.text_eq_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_eq_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_ge_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_ge_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_ge_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_ge_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_gt_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_gt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_gt_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_gt_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.cnpj_ne_text(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_ne_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OR REPLACE FUNCTION @extschema@.text_ne_cnpj(text, @extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'text_ne_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OPERATOR @extschema@.< (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_lt_text,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.< (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_lt_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_le_text,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_le_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_ge_text,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_ge_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = @extschema@.cnpj, RIGHTARG = text, FUNCTION = @extschema@.cnpj_gt_text,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = text, RIGHTARG = @extschema@.cnpj, FUNCTION = @extschema@.text_gt_cnpj,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE FUNCTION @extschema@.cnpj_cmp_text(@extschema@.cnpj, text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cnpj_cmp_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.text_cmp_cnpj(text, @extschema@.cnpj) RETURNS integer
    AS 'MODULE_PATHNAME', 'text_cmp_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_texts_cmp(text, text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cnpj_texts_cmp'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_text_hash(text) RETURNS integer
    AS 'MODULE_PATHNAME', 'cnpj_text_hash'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_text_hash_extended(text, bigint) RETURNS bigint
    AS 'MODULE_PATHNAME', 'cnpj_text_hash_extended'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

-- In the families, an index serves a text, an array of texts (which the
-- b-tree sorts with the (text, text) order first) and a range; a text
-- column joins a cnpj column by hash.
ALTER OPERATOR FAMILY @extschema@.cnpj_ops USING btree ADD
    OPERATOR 1 @extschema@.< (@extschema@.cnpj, text),
    OPERATOR 2 @extschema@.<= (@extschema@.cnpj, text),
    OPERATOR 3 @extschema@.= (@extschema@.cnpj, text),
    OPERATOR 4 @extschema@.>= (@extschema@.cnpj, text),
    OPERATOR 5 @extschema@.> (@extschema@.cnpj, text),
    OPERATOR 1 @extschema@.< (text, @extschema@.cnpj),
    OPERATOR 2 @extschema@.<= (text, @extschema@.cnpj),
    OPERATOR 3 @extschema@.= (text, @extschema@.cnpj),
    OPERATOR 4 @extschema@.>= (text, @extschema@.cnpj),
    OPERATOR 5 @extschema@.> (text, @extschema@.cnpj),
    FUNCTION 1 (@extschema@.cnpj, text) @extschema@.cnpj_cmp_text(@extschema@.cnpj, text),
    FUNCTION 1 (text, @extschema@.cnpj) @extschema@.text_cmp_cnpj(text, @extschema@.cnpj),
    FUNCTION 1 (text, text) @extschema@.cnpj_texts_cmp(text, text);
-- Two texts that stand for the same CNPJ: what a hashed IN (SELECT ...) and
-- a semi-join group the texts of a subquery with.
CREATE FUNCTION @extschema@.cnpj_texts_eq(text, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_texts_eq'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OPERATOR @extschema@.##= (
    LEFTARG = text, RIGHTARG = text, FUNCTION = @extschema@.cnpj_texts_eq,
    COMMUTATOR = OPERATOR(@extschema@.##=),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES
);
ALTER OPERATOR FAMILY @extschema@.cnpj_hash_ops USING hash ADD
    OPERATOR 1 @extschema@.##= (text, text),
    OPERATOR 1 @extschema@.= (@extschema@.cnpj, text),
    OPERATOR 1 @extschema@.= (text, @extschema@.cnpj),
    FUNCTION 1 (text) @extschema@.cnpj_text_hash(text),
    FUNCTION 2 (text) @extschema@.cnpj_text_hash_extended(text, bigint);
-- PostgreSQL 15's ALTER OPERATOR cannot mark an operator HASHES.
UPDATE pg_catalog.pg_operator SET oprcanhash = true
WHERE oprname = '=' AND oprnamespace = '@extschema@'::regnamespace
  AND ((oprleft = '@extschema@.cnpj'::regtype AND oprright = 'text'::regtype)
       OR (oprleft = 'text'::regtype AND oprright = '@extschema@.cnpj'::regtype));


-- A CPF against a bigint (the numbers of a legacy column, a driver's long
-- parameter): the stored integer is the number, so these are bigint's own
-- comparisons, and an index on a cpf serves them. A cnpj is stored as its
-- base in base 36, not as its number: it has none.

CREATE FUNCTION @extschema@.cpf_lt_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_lt_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_le_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_le_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_eq_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_eq_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_ge_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_ge_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_gt_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_gt_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cpf_ne_bigint(@extschema@.cpf, bigint) RETURNS boolean
    AS 'int8ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_ne_cpf(bigint, @extschema@.cpf) RETURNS boolean
    AS 'int8ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE OPERATOR @extschema@.< (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_lt_bigint,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.< (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_lt_cpf,
    COMMUTATOR = OPERATOR(@extschema@.>), NEGATOR = OPERATOR(@extschema@.>=),
    RESTRICT = scalarltsel, JOIN = scalarltjoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_le_bigint,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.<= (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_le_cpf,
    COMMUTATOR = OPERATOR(@extschema@.>=), NEGATOR = OPERATOR(@extschema@.>),
    RESTRICT = scalarlesel, JOIN = scalarlejoinsel
);
CREATE OPERATOR @extschema@.= (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_eq_bigint,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES
);
CREATE OPERATOR @extschema@.= (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_eq_cpf,
    COMMUTATOR = OPERATOR(@extschema@.=), NEGATOR = OPERATOR(@extschema@.<>),
    RESTRICT = eqsel, JOIN = eqjoinsel, HASHES
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_ge_bigint,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.>= (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_ge_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<=), NEGATOR = OPERATOR(@extschema@.<),
    RESTRICT = scalargesel, JOIN = scalargejoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_gt_bigint,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.> (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_gt_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<), NEGATOR = OPERATOR(@extschema@.<=),
    RESTRICT = scalargtsel, JOIN = scalargtjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = @extschema@.cpf, RIGHTARG = bigint, FUNCTION = @extschema@.cpf_ne_bigint,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE OPERATOR @extschema@.<> (
    LEFTARG = bigint, RIGHTARG = @extschema@.cpf, FUNCTION = @extschema@.bigint_ne_cpf,
    COMMUTATOR = OPERATOR(@extschema@.<>), NEGATOR = OPERATOR(@extschema@.=),
    RESTRICT = neqsel, JOIN = neqjoinsel
);
CREATE FUNCTION @extschema@.cpf_cmp_bigint(@extschema@.cpf, bigint) RETURNS integer
    AS 'btint8cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.bigint_cmp_cpf(bigint, @extschema@.cpf) RETURNS integer
    AS 'btint8cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
ALTER OPERATOR FAMILY @extschema@.cpf_ops USING btree ADD
    OPERATOR 1 @extschema@.< (@extschema@.cpf, bigint),
    OPERATOR 2 @extschema@.<= (@extschema@.cpf, bigint),
    OPERATOR 3 @extschema@.= (@extschema@.cpf, bigint),
    OPERATOR 4 @extschema@.>= (@extschema@.cpf, bigint),
    OPERATOR 5 @extschema@.> (@extschema@.cpf, bigint),
    OPERATOR 1 @extschema@.< (bigint, @extschema@.cpf),
    OPERATOR 2 @extschema@.<= (bigint, @extschema@.cpf),
    OPERATOR 3 @extschema@.= (bigint, @extschema@.cpf),
    OPERATOR 4 @extschema@.>= (bigint, @extschema@.cpf),
    OPERATOR 5 @extschema@.> (bigint, @extschema@.cpf),
    FUNCTION 1 (@extschema@.cpf, bigint) @extschema@.cpf_cmp_bigint(@extschema@.cpf, bigint),
    FUNCTION 1 (bigint, @extschema@.cpf) @extschema@.bigint_cmp_cpf(bigint, @extschema@.cpf),
    FUNCTION 1 (bigint, bigint) pg_catalog.btint8cmp(bigint, bigint);
ALTER OPERATOR FAMILY @extschema@.cpf_hash_ops USING hash ADD
    OPERATOR 1 pg_catalog.= (bigint, bigint),
    OPERATOR 1 @extschema@.= (@extschema@.cpf, bigint),
    OPERATOR 1 @extschema@.= (bigint, @extschema@.cpf),
    FUNCTION 1 (bigint) pg_catalog.hashint8(bigint),
    FUNCTION 2 (bigint) pg_catalog.hashint8extended(bigint, bigint);

-- Casts from legacy storage: integer, bigint, numeric with no fraction and
-- char(n) into either type (a CNPJ with letters is in none of the number
-- kinds), and a cpf back to numeric. As isn's casts that can fail, none is
-- implicit, which would make "doc = 191" mean two things; they are
-- assignment casts, as text's into the types already are, so that
-- ALTER TABLE ... ALTER doc TYPE cpf and INSERT ... SELECT convert a legacy
-- column without USING, and a value that is no valid number is still an
-- error, never another number.
DROP CAST (bigint AS @extschema@.cpf);
CREATE CAST (bigint AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(bigint) AS ASSIGNMENT;
DROP CAST (bigint AS @extschema@.cnpj);
CREATE CAST (bigint AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(bigint) AS ASSIGNMENT;
CREATE FUNCTION @extschema@.cpf(integer) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_from_integer'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf(numeric) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_from_numeric'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cpf(character) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_from_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE CAST (integer AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(integer) AS ASSIGNMENT;
CREATE CAST (numeric AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(numeric) AS ASSIGNMENT;
CREATE CAST (character AS @extschema@.cpf) WITH FUNCTION @extschema@.cpf(character) AS ASSIGNMENT;
CREATE FUNCTION @extschema@.cnpj(integer) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_from_integer'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj(numeric) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_from_numeric'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION @extschema@.cnpj(character) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_from_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE CAST (integer AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(integer) AS ASSIGNMENT;
CREATE CAST (numeric AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(numeric) AS ASSIGNMENT;
CREATE CAST (character AS @extschema@.cnpj) WITH FUNCTION @extschema@.cnpj(character) AS ASSIGNMENT;
CREATE FUNCTION @extschema@.numeric(@extschema@.cpf) RETURNS numeric
    AS 'int8_numeric' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE CAST (@extschema@.cpf AS numeric) WITH FUNCTION @extschema@.numeric(@extschema@.cpf);

-- From loose text to the types: the number that cpf_valido and cnpj_valido
-- find (words, spaces and punctuation around it), or NULL; and the repair
-- of the cleaning rules, as the command line's reparo.
CREATE FUNCTION @extschema@.cpf_de(text) RETURNS @extschema@.cpf
    AS 'MODULE_PATHNAME', 'cpf_de'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_de(text) RETURNS @extschema@.cnpj
    AS 'MODULE_PATHNAME', 'cnpj_de'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.validador_reparo(text) RETURNS text
    AS 'MODULE_PATHNAME', 'validador_reparo'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

-- For display: a CPF's partial mask. A CNPJ is a public registry's number
-- and has none.
CREATE FUNCTION @extschema@.cpf_mascarado(@extschema@.cpf) RETURNS text
    AS 'MODULE_PATHNAME', 'cpf_mascarado'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

-- A CNPJ's structure. Every branch of a root is one range of the stored
-- values (its base in base 36, whose first 8 characters are the root), which
-- the support function gives an index on the column as its condition.
CREATE FUNCTION @extschema@.cnpj_raiz(@extschema@.cnpj) RETURNS text
    AS 'MODULE_PATHNAME', 'cnpj_raiz'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_ordem(@extschema@.cnpj) RETURNS text
    AS 'MODULE_PATHNAME', 'cnpj_ordem'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_matriz(@extschema@.cnpj) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_matriz'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION @extschema@.cnpj_da_raiz_support(internal) RETURNS internal
    AS 'MODULE_PATHNAME', 'cnpj_da_raiz_support'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
-- Not LEAKPROOF: a text that is no root is an error.
CREATE FUNCTION @extschema@.cnpj_da_raiz(@extschema@.cnpj, text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'cnpj_da_raiz'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE SUPPORT @extschema@.cnpj_da_raiz_support;

-- A comment on every object: \dT+, \df+, \do+ and \dC+ say what each is.
COMMENT ON FUNCTION @extschema@.cpf_in(cstring) IS
    'input of a cpf: the CPF alone, bare or in its mask';
COMMENT ON FUNCTION @extschema@.cpf_out(@extschema@.cpf) IS
    'output of a cpf: the CPF in its mask';
COMMENT ON FUNCTION @extschema@.cpf_recv(internal) IS
    'binary input of a cpf: the integer of its 11 digits';
COMMENT ON FUNCTION @extschema@.cpf_send(@extschema@.cpf) IS
    'binary output of a cpf: the integer of its 11 digits';
COMMENT ON FUNCTION @extschema@.cpf(text) IS
    'the CPF a text holds alone, bare or in its mask; an error for any other text';
COMMENT ON FUNCTION @extschema@.cpf(character) IS
    'the CPF a char(n) holds alone, bare or in its mask; an error for any other';
COMMENT ON FUNCTION @extschema@.text(@extschema@.cpf) IS
    'the CPF in its mask, 000.000.000-00';
COMMENT ON FUNCTION @extschema@.cpf(bigint) IS
    'the CPF of a number kept as an integer, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cpf(integer) IS
    'the CPF of a number kept as an integer, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cpf(numeric) IS
    'the CPF of a number kept as a numeric with no fraction, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cpf_eq(@extschema@.cpf, @extschema@.cpf) IS
    'equal';
COMMENT ON FUNCTION @extschema@.cpf_eq_text(@extschema@.cpf, text) IS
    'equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_eq_cpf(text, @extschema@.cpf) IS
    'equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_eq_bigint(@extschema@.cpf, bigint) IS
    'equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_eq_cpf(bigint, @extschema@.cpf) IS
    'equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_ne(@extschema@.cpf, @extschema@.cpf) IS
    'not equal';
COMMENT ON FUNCTION @extschema@.cpf_ne_text(@extschema@.cpf, text) IS
    'not equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_ne_cpf(text, @extschema@.cpf) IS
    'not equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_ne_bigint(@extschema@.cpf, bigint) IS
    'not equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_ne_cpf(bigint, @extschema@.cpf) IS
    'not equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_lt(@extschema@.cpf, @extschema@.cpf) IS
    'less than';
COMMENT ON FUNCTION @extschema@.cpf_lt_text(@extschema@.cpf, text) IS
    'less than, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_lt_cpf(text, @extschema@.cpf) IS
    'less than, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_lt_bigint(@extschema@.cpf, bigint) IS
    'less than, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_lt_cpf(bigint, @extschema@.cpf) IS
    'less than, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_le(@extschema@.cpf, @extschema@.cpf) IS
    'less than or equal';
COMMENT ON FUNCTION @extschema@.cpf_le_text(@extschema@.cpf, text) IS
    'less than or equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_le_cpf(text, @extschema@.cpf) IS
    'less than or equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_le_bigint(@extschema@.cpf, bigint) IS
    'less than or equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_le_cpf(bigint, @extschema@.cpf) IS
    'less than or equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_gt(@extschema@.cpf, @extschema@.cpf) IS
    'greater than';
COMMENT ON FUNCTION @extschema@.cpf_gt_text(@extschema@.cpf, text) IS
    'greater than, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_gt_cpf(text, @extschema@.cpf) IS
    'greater than, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_gt_bigint(@extschema@.cpf, bigint) IS
    'greater than, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_gt_cpf(bigint, @extschema@.cpf) IS
    'greater than, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_ge(@extschema@.cpf, @extschema@.cpf) IS
    'greater than or equal';
COMMENT ON FUNCTION @extschema@.cpf_ge_text(@extschema@.cpf, text) IS
    'greater than or equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.text_ge_cpf(text, @extschema@.cpf) IS
    'greater than or equal, the text read as a cpf (never an error)';
COMMENT ON FUNCTION @extschema@.cpf_ge_bigint(@extschema@.cpf, bigint) IS
    'greater than or equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.bigint_ge_cpf(bigint, @extschema@.cpf) IS
    'greater than or equal, the bigint as the number';
COMMENT ON FUNCTION @extschema@.cpf_cmp(@extschema@.cpf, @extschema@.cpf) IS
    'b-tree order of the numbers';
COMMENT ON FUNCTION @extschema@.cpf_sortsupport(internal) IS
    'b-tree sort support';
COMMENT ON FUNCTION @extschema@.cpf_hash(@extschema@.cpf) IS
    'hash';
COMMENT ON FUNCTION @extschema@.cpf_hash_extended(@extschema@.cpf, bigint) IS
    'hash with a seed';
COMMENT ON FUNCTION @extschema@.cpf_cmp_text(@extschema@.cpf, text) IS
    'b-tree order of a cpf against a text';
COMMENT ON FUNCTION @extschema@.text_cmp_cpf(text, @extschema@.cpf) IS
    'b-tree order of a text against a cpf';
COMMENT ON FUNCTION @extschema@.cpf_texts_eq(text, text) IS
    'whether two texts stand for the same CPF, each read as the type reads it';
COMMENT ON OPERATOR @extschema@.#= (text, text) IS 'the same CPF, each text read as the type reads it';
COMMENT ON FUNCTION @extschema@.cpf_texts_cmp(text, text) IS
    'b-tree order of two texts, each where it stands among the CPFs';
COMMENT ON FUNCTION @extschema@.cpf_text_hash(text) IS
    'hash of a text, that of the cpf it is';
COMMENT ON FUNCTION @extschema@.cpf_text_hash_extended(text, bigint) IS
    'hash of a text with a seed, that of the cpf it is';
COMMENT ON FUNCTION @extschema@.cpf_de(text) IS
    'the valid CPF that the lenient reading finds in any text (as cpf_valido), or NULL';
COMMENT ON OPERATOR @extschema@.= (@extschema@.cpf, @extschema@.cpf) IS 'equal';
COMMENT ON OPERATOR @extschema@.= (@extschema@.cpf, text) IS 'equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.= (text, @extschema@.cpf) IS 'equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.= (@extschema@.cpf, bigint) IS 'equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.= (bigint, @extschema@.cpf) IS 'equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.<> (@extschema@.cpf, @extschema@.cpf) IS 'not equal';
COMMENT ON OPERATOR @extschema@.<> (@extschema@.cpf, text) IS 'not equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.<> (text, @extschema@.cpf) IS 'not equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.<> (@extschema@.cpf, bigint) IS 'not equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.<> (bigint, @extschema@.cpf) IS 'not equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.< (@extschema@.cpf, @extschema@.cpf) IS 'less than';
COMMENT ON OPERATOR @extschema@.< (@extschema@.cpf, text) IS 'less than, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.< (text, @extschema@.cpf) IS 'less than, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.< (@extschema@.cpf, bigint) IS 'less than, the bigint as the number';
COMMENT ON OPERATOR @extschema@.< (bigint, @extschema@.cpf) IS 'less than, the bigint as the number';
COMMENT ON OPERATOR @extschema@.<= (@extschema@.cpf, @extschema@.cpf) IS 'less than or equal';
COMMENT ON OPERATOR @extschema@.<= (@extschema@.cpf, text) IS 'less than or equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.<= (text, @extschema@.cpf) IS 'less than or equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.<= (@extschema@.cpf, bigint) IS 'less than or equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.<= (bigint, @extschema@.cpf) IS 'less than or equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.> (@extschema@.cpf, @extschema@.cpf) IS 'greater than';
COMMENT ON OPERATOR @extschema@.> (@extschema@.cpf, text) IS 'greater than, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.> (text, @extschema@.cpf) IS 'greater than, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.> (@extschema@.cpf, bigint) IS 'greater than, the bigint as the number';
COMMENT ON OPERATOR @extschema@.> (bigint, @extschema@.cpf) IS 'greater than, the bigint as the number';
COMMENT ON OPERATOR @extschema@.>= (@extschema@.cpf, @extschema@.cpf) IS 'greater than or equal';
COMMENT ON OPERATOR @extschema@.>= (@extschema@.cpf, text) IS 'greater than or equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.>= (text, @extschema@.cpf) IS 'greater than or equal, the text read as a cpf (never an error)';
COMMENT ON OPERATOR @extschema@.>= (@extschema@.cpf, bigint) IS 'greater than or equal, the bigint as the number';
COMMENT ON OPERATOR @extschema@.>= (bigint, @extschema@.cpf) IS 'greater than or equal, the bigint as the number';
COMMENT ON CAST (text AS @extschema@.cpf) IS 'the CPF alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (varchar AS @extschema@.cpf) IS 'the CPF alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (character AS @extschema@.cpf) IS 'the CPF alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (@extschema@.cpf AS text) IS 'the CPF in its mask, 000.000.000-00';
COMMENT ON CAST (bigint AS @extschema@.cpf) IS 'a number kept as bigint, zeros put back in front; an error for one that is no valid CPF';
COMMENT ON CAST (integer AS @extschema@.cpf) IS 'a number kept as integer, zeros put back in front; an error for one that is no valid CPF';
COMMENT ON CAST (numeric AS @extschema@.cpf) IS 'a number kept as numeric, zeros put back in front; an error for one that is no valid CPF';
COMMENT ON OPERATOR CLASS @extschema@.cpf_ops USING btree IS 'b-tree order of the CPFs, and of texts and bigints against them';
COMMENT ON OPERATOR FAMILY @extschema@.cpf_ops USING btree IS 'the CPFs, texts and bigints in the order of the numbers';
COMMENT ON OPERATOR CLASS @extschema@.cpf_hash_ops USING hash IS 'hash of the CPFs';
COMMENT ON OPERATOR FAMILY @extschema@.cpf_hash_ops USING hash IS 'hash of the CPFs, and of texts and bigints that are equal to them';
COMMENT ON FUNCTION @extschema@.cnpj_in(cstring) IS
    'input of a cnpj: the CNPJ alone, bare or in its mask';
COMMENT ON FUNCTION @extschema@.cnpj_out(@extschema@.cnpj) IS
    'output of a cnpj: the CNPJ in its mask';
COMMENT ON FUNCTION @extschema@.cnpj_recv(internal) IS
    'binary input of a cnpj: a numeric CNPJ as its 14 digits, one with letters as minus its base in base 36';
COMMENT ON FUNCTION @extschema@.cnpj_send(@extschema@.cnpj) IS
    'binary output of a cnpj: a numeric CNPJ as its 14 digits, one with letters as minus its base in base 36';
COMMENT ON FUNCTION @extschema@.cnpj(text) IS
    'the CNPJ a text holds alone, bare or in its mask; an error for any other text';
COMMENT ON FUNCTION @extschema@.cnpj(character) IS
    'the CNPJ a char(n) holds alone, bare or in its mask; an error for any other';
COMMENT ON FUNCTION @extschema@.text(@extschema@.cnpj) IS
    'the CNPJ in its mask, 00.000.000/0000-00';
COMMENT ON FUNCTION @extschema@.cnpj(bigint) IS
    'the CNPJ of a number kept as an integer, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cnpj(integer) IS
    'the CNPJ of a number kept as an integer, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cnpj(numeric) IS
    'the CNPJ of a number kept as a numeric with no fraction, zeros put back in front';
COMMENT ON FUNCTION @extschema@.cnpj_eq(@extschema@.cnpj, @extschema@.cnpj) IS
    'equal';
COMMENT ON FUNCTION @extschema@.cnpj_eq_text(@extschema@.cnpj, text) IS
    'equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_eq_cnpj(text, @extschema@.cnpj) IS
    'equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_ne(@extschema@.cnpj, @extschema@.cnpj) IS
    'not equal';
COMMENT ON FUNCTION @extschema@.cnpj_ne_text(@extschema@.cnpj, text) IS
    'not equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_ne_cnpj(text, @extschema@.cnpj) IS
    'not equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_lt(@extschema@.cnpj, @extschema@.cnpj) IS
    'less than';
COMMENT ON FUNCTION @extschema@.cnpj_lt_text(@extschema@.cnpj, text) IS
    'less than, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_lt_cnpj(text, @extschema@.cnpj) IS
    'less than, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_le(@extschema@.cnpj, @extschema@.cnpj) IS
    'less than or equal';
COMMENT ON FUNCTION @extschema@.cnpj_le_text(@extschema@.cnpj, text) IS
    'less than or equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_le_cnpj(text, @extschema@.cnpj) IS
    'less than or equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_gt(@extschema@.cnpj, @extschema@.cnpj) IS
    'greater than';
COMMENT ON FUNCTION @extschema@.cnpj_gt_text(@extschema@.cnpj, text) IS
    'greater than, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_gt_cnpj(text, @extschema@.cnpj) IS
    'greater than, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_ge(@extschema@.cnpj, @extschema@.cnpj) IS
    'greater than or equal';
COMMENT ON FUNCTION @extschema@.cnpj_ge_text(@extschema@.cnpj, text) IS
    'greater than or equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.text_ge_cnpj(text, @extschema@.cnpj) IS
    'greater than or equal, the text read as a cnpj (never an error)';
COMMENT ON FUNCTION @extschema@.cnpj_cmp(@extschema@.cnpj, @extschema@.cnpj) IS
    'b-tree order of the numbers';
COMMENT ON FUNCTION @extschema@.cnpj_sortsupport(internal) IS
    'b-tree sort support';
COMMENT ON FUNCTION @extschema@.cnpj_hash(@extschema@.cnpj) IS
    'hash';
COMMENT ON FUNCTION @extschema@.cnpj_hash_extended(@extschema@.cnpj, bigint) IS
    'hash with a seed';
COMMENT ON FUNCTION @extschema@.cnpj_cmp_text(@extschema@.cnpj, text) IS
    'b-tree order of a cnpj against a text';
COMMENT ON FUNCTION @extschema@.text_cmp_cnpj(text, @extschema@.cnpj) IS
    'b-tree order of a text against a cnpj';
COMMENT ON FUNCTION @extschema@.cnpj_texts_eq(text, text) IS
    'whether two texts stand for the same CNPJ, each read as the type reads it';
COMMENT ON OPERATOR @extschema@.##= (text, text) IS 'the same CNPJ, each text read as the type reads it';
COMMENT ON FUNCTION @extschema@.cnpj_texts_cmp(text, text) IS
    'b-tree order of two texts, each where it stands among the CNPJs';
COMMENT ON FUNCTION @extschema@.cnpj_text_hash(text) IS
    'hash of a text, that of the cnpj it is';
COMMENT ON FUNCTION @extschema@.cnpj_text_hash_extended(text, bigint) IS
    'hash of a text with a seed, that of the cnpj it is';
COMMENT ON FUNCTION @extschema@.cnpj_de(text) IS
    'the valid CNPJ that the lenient reading finds in any text (as cnpj_valido), or NULL';
COMMENT ON OPERATOR @extschema@.= (@extschema@.cnpj, @extschema@.cnpj) IS 'equal';
COMMENT ON OPERATOR @extschema@.= (@extschema@.cnpj, text) IS 'equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.= (text, @extschema@.cnpj) IS 'equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.<> (@extschema@.cnpj, @extschema@.cnpj) IS 'not equal';
COMMENT ON OPERATOR @extschema@.<> (@extschema@.cnpj, text) IS 'not equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.<> (text, @extschema@.cnpj) IS 'not equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.< (@extschema@.cnpj, @extschema@.cnpj) IS 'less than';
COMMENT ON OPERATOR @extschema@.< (@extschema@.cnpj, text) IS 'less than, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.< (text, @extschema@.cnpj) IS 'less than, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.<= (@extschema@.cnpj, @extschema@.cnpj) IS 'less than or equal';
COMMENT ON OPERATOR @extschema@.<= (@extschema@.cnpj, text) IS 'less than or equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.<= (text, @extschema@.cnpj) IS 'less than or equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.> (@extschema@.cnpj, @extschema@.cnpj) IS 'greater than';
COMMENT ON OPERATOR @extschema@.> (@extschema@.cnpj, text) IS 'greater than, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.> (text, @extschema@.cnpj) IS 'greater than, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.>= (@extschema@.cnpj, @extschema@.cnpj) IS 'greater than or equal';
COMMENT ON OPERATOR @extschema@.>= (@extschema@.cnpj, text) IS 'greater than or equal, the text read as a cnpj (never an error)';
COMMENT ON OPERATOR @extschema@.>= (text, @extschema@.cnpj) IS 'greater than or equal, the text read as a cnpj (never an error)';
COMMENT ON CAST (text AS @extschema@.cnpj) IS 'the CNPJ alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (varchar AS @extschema@.cnpj) IS 'the CNPJ alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (character AS @extschema@.cnpj) IS 'the CNPJ alone, bare or in its mask; an error for any other text';
COMMENT ON CAST (@extschema@.cnpj AS text) IS 'the CNPJ in its mask, 00.000.000/0000-00';
COMMENT ON CAST (bigint AS @extschema@.cnpj) IS 'a number kept as bigint, zeros put back in front; an error for one that is no valid CNPJ';
COMMENT ON CAST (integer AS @extschema@.cnpj) IS 'a number kept as integer, zeros put back in front; an error for one that is no valid CNPJ';
COMMENT ON CAST (numeric AS @extschema@.cnpj) IS 'a number kept as numeric, zeros put back in front; an error for one that is no valid CNPJ';
COMMENT ON OPERATOR CLASS @extschema@.cnpj_ops USING btree IS 'b-tree order of the CNPJs, and of texts and against them';
COMMENT ON OPERATOR FAMILY @extschema@.cnpj_ops USING btree IS 'the CNPJs, texts in the order of the numbers';
COMMENT ON OPERATOR CLASS @extschema@.cnpj_hash_ops USING hash IS 'hash of the CNPJs';
COMMENT ON OPERATOR FAMILY @extschema@.cnpj_hash_ops USING hash IS 'hash of the CNPJs, and of texts that are equal to them';
COMMENT ON CAST (@extschema@.cpf AS bigint) IS 'the integer of the CPF''s 11 digits';
COMMENT ON CAST (@extschema@.cpf AS numeric) IS 'the number of the CPF''s 11 digits';
COMMENT ON FUNCTION @extschema@.cpf_cmp_bigint(@extschema@.cpf, bigint) IS
    'b-tree order of a cpf against a bigint, the number';
COMMENT ON FUNCTION @extschema@.bigint_cmp_cpf(bigint, @extschema@.cpf) IS
    'b-tree order of a bigint, the number, against a cpf';
COMMENT ON FUNCTION @extschema@.numeric(@extschema@.cpf) IS
    'the number of the CPF''s 11 digits';
COMMENT ON FUNCTION @extschema@.validador_reparo(text) IS
    'the repair of the cleaning rules (zeros a spreadsheet dropped, a decimal part, lower case), as the command line''s reparo, or NULL';
COMMENT ON FUNCTION @extschema@.cpf_mascarado(@extschema@.cpf) IS
    'the CPF for display, its first three digits and its check digits hidden: ***.456.789-**';
COMMENT ON FUNCTION @extschema@.cnpj_raiz(@extschema@.cnpj) IS
    'the root of a CNPJ, its first 8 characters: the company';
COMMENT ON FUNCTION @extschema@.cnpj_ordem(@extschema@.cnpj) IS
    'the order of a CNPJ, its characters 9 to 12: the establishment (0001, the head office)';
COMMENT ON FUNCTION @extschema@.cnpj_matriz(@extschema@.cnpj) IS
    'whether the CNPJ is a head office: its order is 0001';
COMMENT ON FUNCTION @extschema@.cnpj_da_raiz(@extschema@.cnpj, text) IS
    'whether the CNPJ has the root (8 characters, bare or as 11.222.333); an index on the column serves it';
COMMENT ON FUNCTION @extschema@.cnpj_da_raiz_support(internal) IS
    'planner support of cnpj_da_raiz: the root as a range of the index';
