# The Finance::Quote helper is a Perl program that the programs look for
# beside themselves, so the build folder of each program gets a copy, kept
# up to date with the source.
set(QUOTARIUM_FINANCE_QUOTE_HELPER
    "${PROJECT_SOURCE_DIR}/tools/finance-quote/quotarium-finance-quote")

function(quotarium_finance_quote_helper_beside target)
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/quotarium-finance-quote")
    add_custom_command(OUTPUT "${copy}"
        COMMAND ${CMAKE_COMMAND} -E copy "${QUOTARIUM_FINANCE_QUOTE_HELPER}" "${copy}"
        DEPENDS "${QUOTARIUM_FINANCE_QUOTE_HELPER}"
        COMMENT "Copying the Finance::Quote helper beside ${target}")
    add_custom_target(${target}-finance-quote-helper DEPENDS "${copy}")
    add_dependencies(${target} ${target}-finance-quote-helper)
endfunction()
