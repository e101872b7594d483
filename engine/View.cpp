/*
 * Holds the one View, built on the first shared() call.
 */
#include "View.h"

View* View::shared() {
    static View view;
    return &view;
}
