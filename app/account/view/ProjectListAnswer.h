#pragma once
// The answer to the project list both sign-in screens ask for once the account is in.

class BaseViewController;
class PrjApiRoutine;

// True once the list has come (the loading tip gone); a failure says "获取项目列表失败".
bool projectListArrived(BaseViewController& screen, const PrjApiRoutine& routine);
