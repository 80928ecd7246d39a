CustomLuaConditions[1] = { name = 'Counter', label = '  Counts',
  init = function(self, c) c:addoptions('Timer', 'Constant') return 'after %s: %s' end,
  check = function(self) self.n = (self.n or 0) + 1 return self.n > 2 end,
  reset = function(self) self.n = 0 end,
  clone = function(self, copy) end }
CustomLuaCampaignEffects[1] = { name = 'Cheer', init = function(self, e) return '%s' end,
  execute = function(self) cheers = (cheers or 0) + 1 end }
