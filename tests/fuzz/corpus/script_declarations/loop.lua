CustomLuaEffects[1] = { name = 'Spin', execute = function(self) while true do end end,
  clone = function(self, copy) return {} end }
