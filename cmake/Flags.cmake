# Numbers are computed to the bit: x87 extended precision for long double, no contraction into
# fused multiply-adds and no fast-math reassociation anywhere.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(WOBBLIX_WERROR)
    add_compile_options(-Werror)
endif()

if(WOBBLIX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
