#include "race/TablasCursos.h"
