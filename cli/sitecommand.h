#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla site SITE [...]: creates a site, or records its settings as a new version: the
// edition of the correction to 15 °C, its time zone, and the stock book's month limit,
// delivery tolerance and closing hour. Settings not given stay as they are.
Verb siteVerb();

} // namespace vorla::cli
