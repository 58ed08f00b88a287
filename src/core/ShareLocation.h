#pragma once
// The places a share message can be made for.
enum class ShareLocation : int { Title = 0, Result = 1, Clear = 2, Miss = 3 };
