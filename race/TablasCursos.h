#pragma once
// Course tables: filled in by the course design work.
