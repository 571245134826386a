/*
 * Turns plain strings into a menu definition, leaving element 0 as constructed.
 */
#include "menu/menu_test_support.h"

MenuDefinition MakeDefinition(std::initializer_list<std::string_view> lines) {
  MenuDefinition definition;
  std::size_t element = 1;
  for (std::string_view line : lines) definition[element++] = MenuLine(line);
  return definition;
}
