// Marks a string field whose value is a text to translate; it carries no data and nothing reads it
// at run time: attach it where a class describes the field.
#pragma once

namespace Fablewick {

struct LocalizedStringFieldAttribute {};

}  // namespace Fablewick
