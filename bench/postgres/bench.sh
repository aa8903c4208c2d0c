#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extension's speed on a running server that libpq is pointed at (PGHOST,
# PGPORT, PGUSER, a superuser) and that has the extension: 10 M rows of the
# bulk benchmark's customer-file mix in a table, each query timed from the
# client (psql's \timing), the median of RUNS taken in turns with the
# others, with 0 and with 4 parallel workers; COPY of 10 M valid CPFs into a
# cpf column and into a text column, and of 10 M numeric CNPJs into a cnpj
# column and into a bigint one; the size of a b-tree index on each; through
# those indexes, = ANY of 100 strings (a varchar[] parameter, as a driver
# sends it) against the same 100 as cpf[], and every branch of one company
# (cnpj_da_raiz) against the same range of bigints. FOLDER must be one that
# the server can read from. Ends with tables. Run by
# ./scripts/postgres-bench.sh.
#   bench/postgres/bench.sh FOLDER [ROWS] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
files="$1"
rows="${2:-10000000}"
runs="${3:-5}"

log() { printf '==> %s\n' "$*" >&2; }
# psql without the user's settings, stopping at the first error.
sql() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

log "Writing $rows lines of the customer-file mix and $rows valid CPFs"
# COPY's text format takes LF only; the mix holds no tab or backslash.
node "$here/../bulk/generate.mjs" "$rows" | tr -d '\r' >"$files/mix.txt"
node "$here/cpfs.mjs" "$rows" >"$files/cpfs.txt"
node "$here/cnpjs.mjs" "$rows" >"$files/cnpjs.txt"
chmod a+r "$files/mix.txt" "$files/cpfs.txt" "$files/cnpjs.txt"

sql -d postgres -c "DROP DATABASE IF EXISTS validador_bench" -c "CREATE DATABASE validador_bench"
export PGDATABASE=validador_bench
sql -c "CREATE EXTENSION validador" -f "$here/plpgsql.sql"
log "Loading the mix"
sql -c "CREATE TABLE docs (doc text)" -c "COPY docs FROM '$files/mix.txt'" -c "VACUUM ANALYZE docs"

# The medians of the times psql prints, for statements that come in turns of
# COUNT: the first median is of the 1st, (COUNT+1)th... statements timed.
medians() {
    grep -o '^Time: [0-9.]*' | awk -v count="$1" '{ print (NR - 1) % count, $2 }' |
        sort -k1,1n -k2,2n | awk '
            { t[$1, ++n[$1]] = $2 }
            END {
                for (k = 0; (k, 1) in t; ++k) {
                    m = n[k]
                    printf "%s ", (m % 2) ? t[k, (m + 1) / 2] : (t[k, m / 2] + t[k, m / 2 + 1]) / 2
                }
                print ""
            }'
}

# Times the queries RUNS times each, in turns (so that the machine's other
# work falls on all of them alike), with the given number of workers, after
# one turn that is not counted (the table read into memory, the library
# loaded). Prints the medians in the queries' order.
time_queries() {
    local workers="$1" i query
    shift
    {
        echo "SET max_parallel_workers_per_gather = $workers;"
        for query in "$@"; do
            echo "$query;"
        done
        echo '\timing on'
        for i in $(seq "$runs"); do
            for query in "$@"; do
                echo "$query;"
            done
        done
    } | sql -o /dev/null | medians "$#"
}

declare -A ms
floor_query="SELECT count(*) FILTER (WHERE octet_length(doc) > 0) FROM docs"
extension_query="SELECT count(*) FILTER (WHERE cpf_valido(doc) OR cnpj_valido(doc)) FROM docs"
plpgsql_query="SELECT count(*) FILTER (WHERE cpf_valido_plpgsql(doc) OR cnpj_valido_plpgsql(doc)) FROM docs"
# Four workers whatever the planner would pick for the table's size.
sql -c "ALTER TABLE docs SET (parallel_workers = 4)"
launched="$(sql -A -t -c "SET max_parallel_workers_per_gather = 4" \
    -c "EXPLAIN (ANALYZE, FORMAT JSON) $extension_query" |
    grep -o '"Workers Launched": [0-9]*' | grep -o '[0-9]*$')"
for workers in 0 4; do
    log "Queries with $workers parallel workers"
    read -r ms[floor_$workers] ms[extension_$workers] <<<"$(time_queries "$workers" "$floor_query" "$extension_query")"
    read -r ms[plpgsql_$workers] <<<"$(time_queries "$workers" "$plpgsql_query")"
done
# The same count from both, on the same rows: the reference checks the
# numeric rules only, so it may count fewer (no alphanumeric CNPJs).
counts="$(sql -A -t -c "SELECT count(*) FILTER (WHERE cpf_valido(doc) OR cnpj_valido(doc)) || ' / ' ||
    count(*) FILTER (WHERE cpf_valido_plpgsql(doc) OR cnpj_valido_plpgsql(doc)) FROM docs")"

log "COPY of $rows valid CPFs"
sql -c "CREATE TABLE copia_cpf (doc cpf)" -c "CREATE TABLE copia_texto (doc text)"
# COPY of FILE into the two tables in turns, RUNS times.
copy_runs() {
    local i table
    for i in $(seq "$runs"); do
        for table in "$1" "$2"; do
            echo "TRUNCATE $table;"
            echo "CHECKPOINT;"
            echo '\timing on'
            echo "COPY $table FROM '$files/$3';"
            echo '\timing off'
        done
    done
}
read -r ms[copy_text] ms[copy_cpf] <<<"$(copy_runs copia_texto copia_cpf cpfs.txt | sql -o /dev/null | medians 2)"

log "COPY of $rows valid CNPJs"
sql -c "CREATE TABLE copia_cnpj (doc cnpj)" -c "CREATE TABLE copia_bigint (doc bigint)"
read -r ms[copy_bigint] ms[copy_cnpj] <<<"$(copy_runs copia_bigint copia_cnpj cnpjs.txt | sql -o /dev/null | medians 2)"

log "B-tree indexes"
sizes="$(sql -A -t -F ' ' \
    -c "CREATE TABLE digitos AS SELECT cpf_digitos(doc) AS doc FROM copia_cpf" \
    -c "CREATE INDEX indice_cpf ON copia_cpf (doc)" \
    -c "CREATE INDEX indice_texto ON copia_texto (doc)" \
    -c "CREATE INDEX indice_digitos ON digitos (doc)" \
    -c "SELECT pg_relation_size('indice_cpf'), pg_relation_size('indice_texto'), pg_relation_size('indice_digitos')")"
read -r size_cpf size_text size_digits <<<"$sizes"

log "Lookups through the indexes"
sql -c "CREATE INDEX ON copia_cnpj (doc)" -c "CREATE INDEX ON copia_bigint (doc)" \
    -c "VACUUM ANALYZE copia_cpf, copia_cnpj, copia_bigint"
# 100 CPFs of the table as the file writes them (half in the mask), and one
# company's root with its range of bigints.
strings="$(awk -v step="$((rows / 100 > 0 ? rows / 100 : 1))" 'NR % step == 0' "$files/cpfs.txt" | head -100 |
    paste -sd, -)"
company="$(sed -n "$((rows / 2 / 4 * 4 + 1))p" "$files/cnpjs.txt")"
root="${company:0:8}"
# Each lookup costs a fraction of a millisecond: many runs, as a driver's
# prepared statements under a generic plan.
lookup_runs=$((runs * 40))
time_lookups() {
    local i
    {
        echo "SET plan_cache_mode = force_generic_plan;"
        echo "PREPARE por_textos(varchar[]) AS SELECT count(*) FROM copia_cpf WHERE doc = ANY(\$1);"
        echo "PREPARE por_cpfs(cpf[]) AS SELECT count(*) FROM copia_cpf WHERE doc = ANY(\$1);"
        echo "PREPARE por_raiz AS SELECT count(*) FROM copia_cnpj WHERE cnpj_da_raiz(doc, '$root');"
        echo "PREPARE por_faixa AS SELECT count(*) FROM copia_bigint WHERE doc BETWEEN ${root}000000 AND ${root}999999;"
        for i in 0 $(seq "$lookup_runs"); do
            [ "$i" = 1 ] && echo '\timing on'
            echo "EXECUTE por_textos('{$strings}');"
            echo "EXECUTE por_cpfs('{$strings}');"
            echo "EXECUTE por_raiz;"
            echo "EXECUTE por_faixa;"
        done
    } | sql -o /dev/null | medians 4
}
read -r ms[any_text] ms[any_cpf] ms[root] ms[range] <<<"$(time_lookups)"
found="$(sql -A -t -F ' ' -c "SELECT count(*) FROM copia_cpf WHERE doc = ANY('{$strings}'::varchar[])" \
    -c "SELECT count(*) FROM copia_cnpj WHERE cnpj_da_raiz(doc, '$root')" \
    -c "SELECT count(*) FROM copia_bigint WHERE doc BETWEEN ${root}000000 AND ${root}999999" | paste -sd" " -)"
plans="$(sql -A -t -c "SET plan_cache_mode = force_generic_plan" \
    -c "PREPARE por_textos(varchar[]) AS SELECT count(*) FROM copia_cpf WHERE doc = ANY(\$1)" \
    -c "EXPLAIN (COSTS OFF) EXECUTE por_textos('{$strings}')" \
    -c "EXPLAIN (COSTS OFF) SELECT count(*) FROM copia_cnpj WHERE cnpj_da_raiz(doc, '$root')" |
    grep -c 'Index Cond')"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v b="$1" 'BEGIN { printf "%.0f MiB", b / 1048576 }'; }

echo
echo "| figure | 0 workers | 4 workers | aim |"
echo "| --- | --- | --- | --- |"
echo "| workers launched | 0 | $launched | |"
echo "| floor: \`octet_length(doc) > 0\` (median ms) | ${ms[floor_0]} | ${ms[floor_4]} | |"
echo "| \`cpf_valido(doc) OR cnpj_valido(doc)\` (median ms) | ${ms[extension_0]} | ${ms[extension_4]} | |"
echo "| PL/pgSQL, numeric only (median ms) | ${ms[plpgsql_0]} | ${ms[plpgsql_4]} | |"
echo "| extension / floor | $(ratio "${ms[extension_0]}" "${ms[floor_0]}") | $(ratio "${ms[extension_4]}" "${ms[floor_4]}") | <= 1.5 |"
echo "| PL/pgSQL / extension | $(ratio "${ms[plpgsql_0]}" "${ms[extension_0]}") | $(ratio "${ms[plpgsql_4]}" "${ms[extension_4]}") | >= 50 |"
echo
echo "Valid, by the extension / by the PL/pgSQL function: $counts of $rows rows."
echo
echo "| COPY of $rows valid CPFs | median ms | aim |"
echo "| --- | --- | --- |"
echo "| into a \`text\` column | ${ms[copy_text]} | |"
echo "| into a \`cpf\` column | ${ms[copy_cpf]} | |"
echo "| cpf / text | $(ratio "${ms[copy_cpf]}" "${ms[copy_text]}") | <= 1.2 |"
echo
echo "| COPY of $rows numeric CNPJs | median ms | aim |"
echo "| --- | --- | --- |"
echo "| into a \`bigint\` column | ${ms[copy_bigint]} | |"
echo "| into a \`cnpj\` column | ${ms[copy_cnpj]} | |"
echo "| cnpj / bigint | $(ratio "${ms[copy_cnpj]}" "${ms[copy_bigint]}") | <= 1.25 |"
echo
echo "| b-tree index on $rows CPFs | size |"
echo "| --- | --- |"
echo "| \`cpf\` | $(mib "$size_cpf") |"
echo "| \`text\`, as in the file (half masked) | $(mib "$size_text") |"
echo "| \`text\`, 11 digits | $(mib "$size_digits") |"
echo "| cpf / text of 11 digits | $(ratio "$size_cpf" "$size_digits") |"

echo
echo "| through the index ($lookup_runs runs each) | median ms | aim |"
echo "| --- | --- | --- |"
echo "| \`doc = ANY(\$1)\`, 100 strings as \`varchar[]\` | ${ms[any_text]} | |"
echo "| the same 100 as \`cpf[]\` | ${ms[any_cpf]} | |"
echo "| varchar[] / cpf[] | $(ratio "${ms[any_text]}" "${ms[any_cpf]}") | <= 2 |"
echo "| \`cnpj_da_raiz(doc, '$root')\` on $rows CNPJs | ${ms[root]} | |"
echo "| the same range of \`bigint\` (\`BETWEEN\`) | ${ms[range]} | |"
echo "| root / bigint range | $(ratio "${ms[root]}" "${ms[range]}") | <= 2 |"
echo
echo "Rows found (100 strings, the root, the bigint range): $found; index conditions in the plans: $plans of 2."

sql -d postgres -c "DROP DATABASE validador_bench"
