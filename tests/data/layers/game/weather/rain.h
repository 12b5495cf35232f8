#pragma once
// A folder that has no layer yet.
