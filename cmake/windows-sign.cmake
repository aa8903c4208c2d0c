# SPDX-License-Identifier: MIT
# Signs a Windows binary in place with osslsigncode (Authenticode, SHA-256),
# when the environment names a signing certificate:
#
#   VALIDADOR_SIGN_CERT       the certificate, with its chain (PEM or DER)
#   VALIDADOR_SIGN_KEY        its private key
#   VALIDADOR_SIGN_PASS_FILE  a file holding the key's password, if it has one
#
# Without VALIDADOR_SIGN_CERT it does nothing. No timestamp is asked for:
# the build has no network. The password is read from its file by
# osslsigncode itself and never appears on a command line or in a log.
#
#   cmake -DFILE=<binary> -P windows-sign.cmake
#
# or include() it and call validador_sign(<binary>).

function(validador_sign file)
    if(NOT DEFINED ENV{VALIDADOR_SIGN_CERT} OR "$ENV{VALIDADOR_SIGN_CERT}" STREQUAL "")
        return()
    endif()
    if("$ENV{VALIDADOR_SIGN_KEY}" STREQUAL "")
        message(FATAL_ERROR "VALIDADOR_SIGN_CERT is set, VALIDADOR_SIGN_KEY is not")
    endif()
    find_program(OSSLSIGNCODE osslsigncode)
    if(NOT OSSLSIGNCODE)
        message(FATAL_ERROR "osslsigncode is needed to sign ${file}")
    endif()
    set(password "")
    if(NOT "$ENV{VALIDADOR_SIGN_PASS_FILE}" STREQUAL "")
        set(password -readpass "$ENV{VALIDADOR_SIGN_PASS_FILE}")
    endif()
    execute_process(
        COMMAND ${OSSLSIGNCODE} sign
            -certs "$ENV{VALIDADOR_SIGN_CERT}" -key "$ENV{VALIDADOR_SIGN_KEY}" ${password}
            -h sha256 -n Validador
            -in "${file}" -out "${file}.signed"
        OUTPUT_QUIET
        RESULT_VARIABLE result
    )
    if(NOT result EQUAL 0)
        file(REMOVE "${file}.signed")
        message(FATAL_ERROR "Could not sign ${file}")
    endif()
    file(RENAME "${file}.signed" "${file}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    validador_sign("${FILE}")
endif()
